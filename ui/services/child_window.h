#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QAction;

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

} // namespace vantrel
