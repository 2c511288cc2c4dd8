#pragma once

#include "ui/services/child_window.h"

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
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
    void FollowCovering();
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
};

} // namespace vantrel
