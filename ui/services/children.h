#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class QAccessibleInterface;
class QAction;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace vantrel {

// A window that lives inside the main window.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* parent = nullptr);

    // Runs once, after creation and before the window is first shown. An
    // error thrown here leaves no window behind.
    virtual void Form_Load() {}

    // A child with menu items of its own shows them in the main window's menu
    // bar, in place of the main menu, while it is the active child.
    virtual QList<QAction*> MenuBarActions() const { return {}; }

    virtual bool OpensMaximized() const { return true; }
    // What its frame is to a screen reader: a window, or a dialog, whose
    // texts are read as it opens.
    virtual QAccessible::Role FrameRole() const { return QAccessible::Window; }
    virtual Qt::WindowFlags FrameFlags() const { return Qt::SubWindow; }
    // A window with a fixed border gives the size of its inside here; its
    // frame is that and the style's own borders and title bar around it.
    virtual QSize FixedInsideSize() const { return {}; }

    // The size that shows every control at its place: their extent, with the
    // margin the window leaves on the left and top left again on the right
    // and bottom. A window that opens maximized is restored to it.
    QSize sizeHint() const override;

    // Closes this window inside the main window.
    void CloseWindow();

    // Covered by a maximized child in front of it, the window's controls are
    // hidden: nothing out of sight reads as showing to a screen reader, and
    // nothing a reader presses there acts. Uncovered, they are as they were,
    // the focus on the control the player left it on.
    void SetCovered(bool covered);
    bool IsCovered() const { return covered_; }

    // Gives the focus to the control the player left it on, or, in a window
    // made just now, to the one the window chose as it was made (the About
    // box's OK, the board's Start), drawn as it was (a hole keeps its
    // frame). Qt's frame gives the focus back itself as it becomes active,
    // but its changes of state as it opens (maximized, restored, resized)
    // move it along the Tab order first.
    void KeepFocusAsMade() { KeepFocus(focusWidget()); }
    void GiveFocusBack();

protected:
    // A change of the system's colour scheme gives the texts their colours
    // anew (KeepReadable).
    void changeEvent(QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void KeepFocus(QWidget* control);

    bool covered_ = false;
    QList<QPointer<QWidget>> hiddenWhileCovered_;
    // The control of this window that last had the focus.
    QPointer<QWidget> lastFocus_;
};

// Whether a child's frame is covered by a maximized child in front of it:
// there, but not to be seen.
bool IsCovered(const QWidget* frame);

// The child windows of the main window: opening, closing, finding them, and
// the menu bar that follows the active one. It must go before the main
// window does: the main window's own destruction closes the children and
// activates others.
class ChildWindows : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<ChildWindow>()>;

    ChildWindows(QMainWindow& mainWindow, QMdiArea& area, QList<QAction*> mainMenu);

    // Creates the window named name with make(), runs its load and shows it
    // as the active child. A window of that name already open is brought
    // forward instead: restored if it was minimized, in front and active,
    // and not made or loaded again.
    ChildWindow* Open(const QString& name, const Factory& make);
    void Close(const QString& name);
    ChildWindow* Find(const QString& name) const;

    // What screen readers see of the child windows' frames, of what each
    // holds and of the workspace: their accessible interfaces, made by
    // ProgramSetup's factory. The frames are named by their titles and not
    // showing while a maximized child covers them; the workspace is a plain
    // container around them.
    static QAccessibleInterface* MakeAccessibleFrame(QObject* object);
    static QAccessibleInterface* MakeAccessibleChild(QObject* object);
    static QAccessibleInterface* MakeAccessibleWorkspace(QObject* object);

private:
    QMdiSubWindow* FindFrame(const QString& name) const;
    QMdiSubWindow* ActiveFrame() const;
    void BringForward(QMdiSubWindow* frame);
    void GiveFocus(QMdiSubWindow* frame);
    void TellCovering();
    void Activated(QMdiSubWindow* frame);
    void StateChanged(QMdiSubWindow* frame, Qt::WindowStates before, Qt::WindowStates now);
    void FollowActiveChild();
    void GiveNormalSize(QMdiSubWindow* frame);
    void KeepInView(QMdiSubWindow* frame);
    void Centre(QMdiSubWindow* frame);
    void CentreOnceSettled(QMdiSubWindow* frame);
    // The menu bar of the active child, its caption in the main window's title
    // while it is maximized, and the bars of the minimized children in front.
    void ShowActive();
    void ShowTitle(QMdiSubWindow* active);

    // Windows closed while another is being opened, closed once it is open.
    class ClosingAfterOpen {
    public:
        explicit ClosingAfterOpen(ChildWindows& children);
        ~ClosingAfterOpen();
        ClosingAfterOpen(const ClosingAfterOpen&) = delete;
        ClosingAfterOpen& operator=(const ClosingAfterOpen&) = delete;

    private:
        ChildWindows& children_;
    };

    QMainWindow& mainWindow_;
    QMdiArea& area_;
    int opening_ = 0;
    QList<QPointer<QMdiSubWindow>> closingAfterOpen_;
    QList<QAction*> mainMenu_;
    QString caption_;
    QPointer<QMdiSubWindow> lastActive_;
    // The frames screen readers were last told are covered.
    QSet<const QMdiSubWindow*> covered_;
    bool lastActiveMaximized_ = false;
};

} // namespace vantrel
