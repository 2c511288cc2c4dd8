/*
 * Lets a dialog carry a title bar painted by the widget style and worked by the mouse. Painting
 * and hit testing both start from the option that Option() builds afresh, so the close box answers
 * where it is drawn and the title is the current one. A press on the box sets pressed_, and the
 * release decides whether the dialog is rejected; a press elsewhere hands the move to the window
 * system. A screen reader's close action ends in the same reject().
 */
#include "ui/controls/title_bar.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWindow>

namespace vantrel {
namespace {

class AccessibleTitleBar : public QAccessibleWidget {
public:
    explicit AccessibleTitleBar(QWidget* bar) : QAccessibleWidget(bar, QAccessible::TitleBar) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? widget()->window()->windowTitle() : QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {QString::fromLatin1(TitleBar::CloseAction)}; }
    // As a press does, it returns at once; the dialog closes from the event
    // loop.
    void doAction(const QString& action) override
    {
        // The call is queued on the dialog itself, so it is dropped if the dialog is destroyed
        // before the event loop reaches it.
        if (action == QLatin1String(TitleBar::CloseAction))
            if (auto* dialog = qobject_cast<QDialog*>(widget()->window()))
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    }
};

} // namespace

TitleBar::TitleBar(QDialog* dialog) : QWidget(dialog), dialog_(dialog)
{
    setFixedHeight(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
}

QStyleOptionTitleBar TitleBar::Option() const
{
    QStyleOptionTitleBar option;
    option.initFrom(this);
    option.text = dialog_->windowTitle();
    // As a child window's frame asks for its bar: the system menu's flag
    // brings the close box.
    option.titleBarFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
    // Set whatever the window's real state, so the bar keeps its active look while another window
    // has the focus.
    option.state |= QStyle::State_Active;
    option.titleBarState = int(QStyle::State_Active);
    if (pressed_)
        option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    return option;
}

bool TitleBar::OnCloseBox(const QPoint& at) const
{
    const QStyleOptionTitleBar option = Option();
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &option, at, this) == QStyle::SC_TitleBarCloseButton;
}

void TitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QStyleOptionTitleBar option = Option();
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
}

void TitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (OnCloseBox(event->position().toPoint())) {
        pressed_ = true;
        update();
    } else if (QWindow* window = dialog_->windowHandle()) {
        window->startSystemMove();
    }
}

void TitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_)
        return;
    pressed_ = false;
    update();
    // Letting go away from the box cancels the press: the box is drawn raised again and the dialog
    // stays open.
    if (OnCloseBox(event->position().toPoint()))
        dialog_->reject();
}

QAccessibleInterface* TitleBar::MakeAccessible(QObject* object)
{
    return new AccessibleTitleBar(static_cast<QWidget*>(object));
}

} // namespace vantrel
