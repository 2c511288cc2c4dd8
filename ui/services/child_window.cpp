#include "ui/services/child_window.h"

#include "ui/basics/colours.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>

#include <algorithm>
#include <utility>

namespace vantrel {

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent) {}

// Where the player leaves the focus: on a control that Tab, Backtab, an
// arrow, a click or a shortcut brought it to. Qt's frame moves it along the
// Tab order as it changes state (maximized, restored), and gives it back to
// a control of its own choosing afterwards; neither is the player's.
void ChildWindow::childEvent(QChildEvent* event)
{
    if (event->added())
        if (auto* control = qobject_cast<QWidget*>(event->child()))
            control->installEventFilter(this);
    QWidget::childEvent(event);
}

bool ChildWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::MouseFocusReason:
        case Qt::ShortcutFocusReason:
            if (auto* control = qobject_cast<QWidget*>(watched); control && control->isVisible() && !covered_)
                KeepFocus(control);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChildWindow::CloseWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void ChildWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        KeepReadable(this);
    QWidget::changeEvent(event);
}

void ChildWindow::SetCovered(bool covered)
{
    if (covered == covered_)
        return;
    covered_ = covered;
    if (covered) {
        for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!control->isHidden()) {
                hiddenWhileCovered_ << control;
                control->hide();
            }
    } else {
        for (const QPointer<QWidget>& control : std::exchange(hiddenWhileCovered_, {}))
            if (control)
                control->show();
    }
    setEnabled(!covered);
}

// The window's focus proxy is the control the player left the focus on. Qt
// gives the focus of a click on what takes none by a click (a hole, a
// label, the ground) to the nearest widget up the way that does, the frame,
// but stops at a widget whose focus proxy has the focus: the focus stays on
// that control, and a screen reader does not hear the window at each click.
void ChildWindow::KeepFocus(QWidget* control)
{
    lastFocus_ = control;
    setFocusProxy(control);
}

void ChildWindow::GiveFocusBack()
{
    if (lastFocus_ && !lastFocus_->hasFocus() && !covered_)
        lastFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

QSize ChildWindow::sizeHint() const
{
    // The controls' extent, whether or not they are hidden while the window
    // is covered.
    QRect controls;
    for (const QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!control->isWindow() && (!control->isHidden() || hiddenWhileCovered_.contains(control)))
            controls |= control->geometry();
    if (controls.isEmpty())
        return QWidget::sizeHint();
    return {controls.right() + 1 + std::max(0, controls.left()), controls.bottom() + 1 + std::max(0, controls.top())};
}

} // namespace vantrel
