#include "ui/services/child_windows.h"

#include "ui/basics/colours.h"
#include "ui/controls/labels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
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

// Qt's hasFocus() answers for a widget's focus proxy too: a frame and what it
// holds hand the focus on to a control (ChildWindow::KeepFocus), and only that
// control reads as focused.
bool HasFocusItself(const QWidget* widget) { return QApplication::focusWidget() == widget; }

// A child window's frame, named by its title, is not showing while a
// maximized child covers it.
class AccessibleFrame : public QAccessibleWidget {
public:
    explicit AccessibleFrame(QMdiSubWindow* frame) : QAccessibleWidget(frame, QAccessible::Window) {}

    QAccessible::Role role() const override
    {
        const auto* child = qobject_cast<const ChildWindow*>(static_cast<QMdiSubWindow*>(widget())->widget());
        return child ? child->FrameRole() : QAccessible::Window;
    }

    // A dialog's description is what it says: its texts, which a screen
    // reader reads with its name as it comes into the dialog.
    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = widget()->windowTitle();
        if (const QWidget* child = static_cast<QMdiSubWindow*>(widget())->widget();
            kind == QAccessible::Description && text.isEmpty() && child && role() == QAccessible::Dialog)
            text = ParagraphTexts(child);
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (IsCovered(widget()))
            state.invisible = true;
        state.focused = HasFocusItself(widget());
        // The active child is the window a screen reader's keys and the
        // player's clicks go to.
        const auto* frame = static_cast<QMdiSubWindow*>(widget());
        if (frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame && frame->isActiveWindow())
            state.active = true;
        return state;
    }
};

// What a child window holds, inside its frame: no name of its own (the
// frame's is the title, read once), and not showing while it is covered.
class AccessibleChildWindow : public QAccessibleWidget {
public:
    explicit AccessibleChildWindow(ChildWindow* child) : QAccessibleWidget(child, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (static_cast<const ChildWindow*>(widget())->IsCovered())
            state.invisible = true;
        state.focused = HasFocusItself(widget());
        return state;
    }
};

// The workspace is a plain container: Qt's own names it a layered pane,
// which screen readers say every time the focus comes into a window.
class AccessibleWorkspace : public QAccessibleWidget {
public:
    explicit AccessibleWorkspace(QMdiArea* area) : QAccessibleWidget(area, QAccessible::Client) {}
};

// A child window's frame. Qt hides a frame for a moment as it maximizes or
// restores it, and a frame hidden with the focus inside passes the focus on
// along the Tab order, only to take it back as it shows again: the focus
// stays where it is instead, so that a screen reader does not hear the
// controls it would have passed through (Cancel Move, a hole, as the board
// opens).
class ChildFrame : public QMdiSubWindow {
public:
    ChildFrame(QWidget* workspace, Qt::WindowFlags flags) : QMdiSubWindow(workspace, flags) {}

protected:
    void changeEvent(QEvent* event) override
    {
        const bool changingState = event->type() == QEvent::WindowStateChange;
        changingState_ += changingState;
        QMdiSubWindow::changeEvent(event);
        changingState_ -= changingState;
    }

    bool focusNextPrevChild(bool next) override
    {
        return changingState_ > 0 || QMdiSubWindow::focusNextPrevChild(next);
    }

private:
    int changingState_ = 0;
};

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
    ShowActive();
}

QAccessibleInterface* ChildWindows::MakeAccessibleFrame(QObject* object)
{
    return new AccessibleFrame(static_cast<QMdiSubWindow*>(object));
}

QAccessibleInterface* ChildWindows::MakeAccessibleWorkspace(QObject* object)
{
    return new AccessibleWorkspace(static_cast<QMdiArea*>(object));
}

QAccessibleInterface* ChildWindows::MakeAccessibleChild(QObject* object)
{
    return new AccessibleChildWindow(static_cast<ChildWindow*>(object));
}

QMdiSubWindow* ChildWindows::FindFrame(const QString& name) const
{
    for (QMdiSubWindow* frame : area_.subWindowList()) {
        // A closed frame lingers until its deferred deletion; it is gone for us.
        if (!frame->isHidden() && !closingAfterOpen_.contains(frame) && frame->widget() &&
            frame->widget()->objectName() == name)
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

// A child covered by a maximized one in front of it hides its controls, and
// shows them again once uncovered (ChildWindow::SetCovered); Qt tells screen
// readers of each control that hides or shows.
void ChildWindows::FollowCovering()
{
    for (QMdiSubWindow* frame : area_.subWindowList())
        if (auto* child = qobject_cast<ChildWindow*>(frame->widget()))
            child->SetCovered(IsCovered(frame));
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
    const ClosingAfterOpen closing(*this);
    window->Form_Load();
    KeepReadable(window.get());
    window->KeepFocusAsMade();

    const bool maximized = window->OpensMaximized();
    const Qt::WindowFlags flags = window->FrameFlags();
    const QSize fixedInside = window->FixedInsideSize();
    ChildWindow* child = window.get();
    // Made inside the workspace and added to it empty: the workspace sets a
    // frame it is given in its place again, and each of the frame's widgets
    // would be told it, some 1 M instructions before the first paint.
    QMdiSubWindow* frame = new ChildFrame(area_.viewport(), flags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area_.addSubWindow(frame);
    frame->setWidget(window.release());
    // Qt keeps each frame in the Tab order of its own controls: Tab from the
    // last control lands on the frame, which hands the focus on to the first,
    // and a screen reader hears the frame focused last, over the control
    // that has it. A click still gives the frame the focus.
    frame->setFocusPolicy(Qt::ClickFocus);
    // A window with a control to give the focus to takes none itself: Qt
    // gives the focus to the frame as it activates it (and, before it is
    // shown, to the first control of its Tab order), and the frame hands it
    // on to that control.
    if (child->focusProxy())
        frame->setFocusProxy(child);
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
    connect(frame, &QObject::destroyed, this, [this] { FollowActiveChild(); });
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
    GiveFocus(frame);
    FollowActiveChild();
    return child;
}

// The active child's focus, where the player left it; a covered window's
// controls, hidden as Qt gave the focus back, have it now.
void ChildWindows::GiveFocus(QMdiSubWindow* frame)
{
    if (auto* child = qobject_cast<ChildWindow*>(frame ? frame->widget() : nullptr); child && frame == ActiveFrame())
        child->GiveFocusBack();
}

// In the middle of the workspace, again once the workspace has settled: Qt
// deletes a frame that was closed just now (the welcome screen the About
// box closes) from the event loop, and the workspace drops the scroll bars
// it kept for that frame only then, so the room grows.
void ChildWindows::CentreOnceSettled(QMdiSubWindow* frame)
{
    AfterQt(frame, [this, frame] { Centre(frame); });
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
    FollowActiveChild();
    GiveFocus(frame);
}

void ChildWindows::Activated(QMdiSubWindow* frame)
{
    FollowActiveChild();
    GiveFocus(frame);
}

void ChildWindows::StateChanged(QMdiSubWindow* frame, Qt::WindowStates before, Qt::WindowStates now)
{
    const auto* child = qobject_cast<ChildWindow*>(frame->widget());
    // A child of a fixed size is never maximized: Qt maximizes the child that
    // becomes active in the place of a maximized one, whatever its size (as
    // QMdiArea does unless told DontMaximizeSubWindowOnActivation, which the
    // others need), and finishes maximizing it before it is restored here.
    if ((now & Qt::WindowMaximized) && child && child->FixedInsideSize().isValid())
        frame->showNormal();
    // Restored, it stands where it can be seen whole, once Qt has put it
    // back where it stood before.
    const Qt::WindowStates away = Qt::WindowMaximized | Qt::WindowMinimized;
    if ((before & away) && !(now & away))
        KeepInView(frame);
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

// A window that another's load closes (the About box closes the welcome
// screen) goes once the new one is in front: closed at once, it would hand
// the focus to the window behind it for a moment, which a screen reader
// would say.
void ChildWindows::Close(const QString& name)
{
    QMdiSubWindow* frame = FindFrame(name);
    if (!frame)
        return;
    if (opening_ > 0) {
        closingAfterOpen_ << frame;
        return;
    }
    frame->close();
    FollowActiveChild();
}

ChildWindows::ClosingAfterOpen::ClosingAfterOpen(ChildWindows& children) : children_(children) { ++children_.opening_; }

ChildWindows::ClosingAfterOpen::~ClosingAfterOpen()
{
    if (--children_.opening_ > 0)
        return;
    for (const QPointer<QMdiSubWindow>& frame : std::exchange(children_.closingAfterOpen_, {}))
        if (frame)
            frame->close();
    children_.FollowActiveChild();
}

void ChildWindows::FollowActiveChild()
{
    ShowActive();
    // Qt writes the main window's title itself as children are maximized,
    // closed and deleted, from the event loop as well; the repair comes
    // after it.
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
    ShowTitle(active);
    // Qt puts a child that is minimized behind the others once it is no
    // longer active; its bar stays in front, where the player can see it and
    // click it, whatever is maximized.
    for (QMdiSubWindow* frame : area_.subWindowList())
        if (frame != active && frame->isMinimized() && !frame->isHidden())
            frame->raise();
    FollowCovering();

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
