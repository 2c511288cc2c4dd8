#include "ui/children.h"

#include "ui/colours.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <cassert>
#include <utility>

namespace vantrel {
namespace {

// Qt undoes some of what is done to a frame a moment later, from the event
// loop: what answers that is done again once the loop has run, here.
template <class Context, class Again> void AfterQt(Context* context, Again again)
{
    QTimer::singleShot(0, context, again);
}

} // namespace

bool IsCovered(const QWidget* frame)
{
    const QWidget* viewport = frame ? frame->parentWidget() : nullptr;
    const auto* area = viewport ? qobject_cast<const QMdiArea*>(viewport->parentWidget()) : nullptr;
    if (!area)
        return false;
    const QList<QMdiSubWindow*> stacked = area->subWindowList(QMdiArea::StackingOrder);
    const auto at = std::find(stacked.begin(), stacked.end(), frame);
    return at != stacked.end() && std::any_of(at + 1, stacked.end(), [](const QMdiSubWindow* above) {
               return above->isVisible() && above->isMaximized();
           });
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

ChildWindows::ChildWindows(QMainWindow& mainWindow, QMdiArea& area, QList<QAction*> mainMenu)
    : mainWindow_(mainWindow), area_(area), mainMenu_(std::move(mainMenu)), caption_(mainWindow.windowTitle())
{
    // The workspace shows scroll bars whenever a child reaches past what
    // can be seen of it, as the design's platform does.
    area_.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Qt keeps the rule of MDI programs: a child that becomes active while
    // the active one is maximized is shown maximized in its place.
    area_.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false);
    connect(&area_, &QMdiArea::subWindowActivated, this, &ChildWindows::Activated);
    // Where the player leaves the focus, seen as each key or button is let go.
    QCoreApplication::instance()->installEventFilter(this);
    ShowActive();
}

// Where the focus is once the player's key or click has been answered: a
// Tab has moved it, a click on a button has given it to the button. What Qt
// does with it as windows change places (it hands it along the Tab order as
// a maximized child makes way) comes between the player's inputs, and is
// not kept.
bool ChildWindows::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) {
        for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
            if (auto* child = qobject_cast<ChildWindow*>(widget)) {
                if (area_.isAncestorOf(child))
                    child->KeepFocus();
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

QMdiSubWindow* ChildWindows::FindFrame(const QString& name) const
{
    for (QMdiSubWindow* frame : area_.subWindowList()) {
        // A closed frame lingers until its deferred deletion; it is gone for us.
        if (!frame->isHidden() && frame->widget() && frame->widget()->objectName() == name)
            return frame;
    }
    return nullptr;
}

ChildWindow* ChildWindows::Find(const QString& name) const
{
    QMdiSubWindow* frame = FindFrame(name);
    return frame ? qobject_cast<ChildWindow*>(frame->widget()) : nullptr;
}

// A frame's normal size is its child's, with the frame's own borders, so that
// a maximized window is restored to a frame that shows everything; the frame
// stands where it can be seen whole (KeepInView). Qt sizes and places a new
// frame itself only when the workspace is on the screen, and before the
// frame has its style's title bar; the first window opens before that.
void ChildWindows::GiveNormalSize(QMdiSubWindow* frame)
{
    frame->ensurePolished();
    if (!area_.isVisible()) {
        frame->resize(frame->sizeHint());
        return;
    }
    frame->resize(frame->sizeHint().boundedTo(area_.viewport()->size()));
    KeepInView(frame);
}

// Where it stands if it is seen whole there, else in the middle of the
// workspace, or at its top left when it is larger than the workspace.
void ChildWindows::KeepInView(QMdiSubWindow* frame)
{
    const QRect room = area_.viewport()->rect();
    if (!frame->isMaximized() && !frame->isMinimized() && !room.contains(frame->geometry()))
        Centre(frame);
}

void ChildWindows::Centre(QMdiSubWindow* frame)
{
    const QSize free = area_.viewport()->size() - frame->size();
    frame->move(std::max(0, free.width() / 2), std::max(0, free.height() / 2));
}

// Tells screen readers which frames the last change covered or uncovered.
void ChildWindows::TellCovering()
{
    for (QMdiSubWindow* frame : area_.subWindowList()) {
        const bool covered = IsCovered(frame);
        if (covered_.contains(frame) == covered)
            continue;
        if (covered)
            covered_.insert(frame);
        else
            covered_.remove(frame);
        if (auto* child = qobject_cast<ChildWindow*>(frame->widget()))
            child->SetCovered(covered);
        QAccessible::State changed;
        changed.invisible = true;
        for (QWidget* widget : {static_cast<QWidget*>(frame), frame->widget()}) {
            if (!widget)
                continue;
            QAccessibleStateChangeEvent event(widget, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

ChildWindow* ChildWindows::Open(const QString& name, const Factory& make)
{
    if (QMdiSubWindow* open = FindFrame(name)) {
        BringForward(open);
        return qobject_cast<ChildWindow*>(open->widget());
    }
    std::unique_ptr<ChildWindow> window = make();
    assert(window);
    window->setObjectName(name);
    window->Form_Load();
    KeepReadable(window.get());
    // The control the window gives the focus to as it is made, before the
    // frame's changes of state move it along the Tab order.
    window->KeepFirstFocus();

    const bool maximized = window->OpensMaximized();
    const Qt::WindowFlags flags = window->FrameFlags();
    const QSize fixedInside = window->FixedInsideSize();
    ChildWindow* child = window.get();
    QMdiSubWindow* frame = area_.addSubWindow(window.release(), flags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Qt adds a child maximized while the active one is, the rule of MDI
    // programs: it is given its normal size first, and then opens as it was
    // drawn to.
    if (frame->isMaximized())
        frame->showNormal();
    if (fixedInside.isValid()) {
        frame->ensurePolished();
        const QMargins border = frame->contentsMargins();
        frame->setFixedSize(fixedInside.grownBy(border));
    } else {
        // Maximized in a workspace smaller than itself, it reaches past the
        // workspace, which shows scroll bars, instead of cutting off its
        // controls.
        child->setMinimumSize(child->sizeHint());
        GiveNormalSize(frame);
    }
    // A frame without a control box offers no system menu either: nothing
    // but the window's own buttons and keys moves or closes it.
    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowSystemMenuHint))
        frame->setSystemMenu(nullptr);
    connect(frame, &QObject::destroyed, this, [this, frame] {
        covered_.remove(frame);
        FollowActiveChild();
    });
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this, frame](Qt::WindowStates before, Qt::WindowStates now) { StateChanged(frame, before, now); });
    if (maximized) {
        frame->showMaximized();
    } else {
        Centre(frame);
        frame->show();
        CentreOnceSettled(frame);
    }
    area_.setActiveSubWindow(frame);
    GiveFocus(child);
    FollowActiveChild();
    return child;
}

// In the middle of the workspace, again once the workspace has settled: the
// scroll bars of the windows just closed go, and the room grows.
void ChildWindows::CentreOnceSettled(QMdiSubWindow* frame)
{
    AfterQt(frame, [this, frame] { Centre(frame); });
}

// A window made just now gives the focus to the control it chose as it was
// made (the About box's OK, the board's Start), not to the first in the Tab
// order; a window that was active before gives it back to the control that
// had it, drawn as it was (a hole keeps its frame).
void ChildWindows::GiveFocus(ChildWindow* child)
{
    const bool before = child->KeptFocus() != nullptr;
    const QPointer<QWidget> wanted = before ? child->KeptFocus() : child->FirstFocus();
    if (!wanted)
        return;
    const Qt::FocusReason reason = before ? Qt::ActiveWindowFocusReason : Qt::OtherFocusReason;
    wanted->setFocus(reason);
    FocusAgainAfterQt(wanted, reason);
}

// Qt moves the focus on a moment later: the menu bar gives it back to where
// it was before the keyboard chose an item, and a child made active again
// hands it to the next control in the Tab order. The window's own control
// takes it again, if its window is still the active one.
void ChildWindows::FocusAgainAfterQt(const QPointer<QWidget>& wanted, Qt::FocusReason reason)
{
    AfterQt(wanted.data(), [this, wanted, reason] {
        const QMdiSubWindow* active = ActiveFrame();
        if (wanted && active && active->isAncestorOf(wanted) && !wanted->hasFocus())
            wanted->setFocus(reason);
    });
}

// The menu item of a child that is open brings it back: restored to the way
// it opens if it was minimized, in front and active; it is not made again.
void ChildWindows::BringForward(QMdiSubWindow* frame)
{
    const auto* child = qobject_cast<const ChildWindow*>(frame->widget());
    if (frame->isMinimized()) {
        if (child && child->OpensMaximized())
            frame->showMaximized();
        else
            frame->showNormal();
    }
    area_.setActiveSubWindow(frame);
    frame->raise();
    if (auto* window = qobject_cast<ChildWindow*>(frame->widget()))
        GiveFocus(window);
    FollowActiveChild();
}

void ChildWindows::Activated(QMdiSubWindow* frame)
{
    // A window active again gets its focus back where the player left it.
    if (frame)
        if (auto* now = qobject_cast<ChildWindow*>(frame->widget()); now && now->KeptFocus())
            GiveFocus(now);
    // The maximized child was closed: the one that takes its place is shown
    // maximized too, if it opens so, as Qt does when one is only left.
    if (frame && lastActiveMaximized_ && (!lastActive_ || lastActive_->isHidden()) && !frame->isMaximized() &&
        !frame->isMinimized()) {
        if (const auto* child = qobject_cast<ChildWindow*>(frame->widget()); child && child->OpensMaximized())
            frame->showMaximized();
    }
    FollowActiveChild();
}

void ChildWindows::StateChanged(QMdiSubWindow* frame, Qt::WindowStates before, Qt::WindowStates now)
{
    const auto* child = qobject_cast<ChildWindow*>(frame->widget());
    // A child of a fixed size is never maximized, not even by the rule that
    // maximizes the child that becomes active in the place of a maximized
    // one; Qt finishes maximizing it first.
    if ((now & Qt::WindowMaximized) && child && child->FixedInsideSize().isValid())
        AfterQt(frame, [frame] { frame->showNormal(); });
    // Restored, it stands where it can be seen whole, once Qt has put it
    // back where it stood before.
    const Qt::WindowStates away = Qt::WindowMaximized | Qt::WindowMinimized;
    if ((before & away) && !(now & away))
        AfterQt(frame, [this, frame] { KeepInView(frame); });
    FollowActiveChild();
}

// The title names the active child while it is maximized, and the main
// window alone otherwise. Qt writes it itself as children are maximized and
// restored, but not when another child becomes active, and on closing a
// maximized child it puts back a title of its own keeping: this one comes
// after Qt's.
void ChildWindows::ShowTitle(QMdiSubWindow* active)
{
    const QString title = active && active->isMaximized() && !active->windowTitle().isEmpty()
                              ? QStringLiteral("%1 - [%2]").arg(caption_, active->windowTitle())
                              : caption_;
    if (mainWindow_.windowTitle() != title)
        mainWindow_.setWindowTitle(title);
}

void ChildWindows::Close(const QString& name)
{
    if (QMdiSubWindow* frame = FindFrame(name)) {
        frame->close();
        FollowActiveChild();
    }
}

void ChildWindows::FollowActiveChild()
{
    ShowActive();
    // Qt updates the main window's title itself as children are closed and
    // deleted; the repair comes after it.
    AfterQt(this, [this] { ShowActive(); });
}

QMdiSubWindow* ChildWindows::ActiveFrame() const
{
    QMdiSubWindow* active = area_.activeSubWindow() ? area_.activeSubWindow() : area_.currentSubWindow();
    return active && !active->isHidden() ? active : nullptr;
}

void ChildWindows::ShowActive()
{
    QMdiSubWindow* active = ActiveFrame();
    lastActive_ = active;
    lastActiveMaximized_ = active && active->isMaximized();
    ShowTitle(active);
    // Qt puts a child that is minimized behind the others once it is no
    // longer active; its bar stays in front, where the player can see it and
    // click it, whatever is maximized.
    for (QMdiSubWindow* frame : area_.subWindowList())
        if (frame != active && frame->isMinimized() && !frame->isHidden())
            frame->raise();
    TellCovering();

    QList<QAction*> wanted = mainMenu_;
    if (active) {
        if (auto* child = qobject_cast<ChildWindow*>(active->widget()); child && !child->MenuBarActions().isEmpty())
            wanted = child->MenuBarActions();
    }
    QMenuBar* bar = mainWindow_.menuBar();
    if (bar->actions() == wanted)
        return;
    for (QAction* action : bar->actions())
        bar->removeAction(action);
    bar->addActions(wanted);
}

} // namespace vantrel
