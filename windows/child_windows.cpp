#include "child_windows.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include <cassert>

namespace vantrel {

ChildWindows::ChildWindows(QMainWindow& frame, QMdiArea& area, QList<QAction*> mainMenu)
    : frame_(frame), area_(area), mainMenu_(std::move(mainMenu)), baseTitle_(frame.windowTitle())
{
    connect(&area_, &QMdiArea::subWindowActivated, this, &ChildWindows::FollowActiveChild);
    ShowActive();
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

ChildWindow* ChildWindows::Open(const QString& name, const Factory& make)
{
    if (ChildWindow* open = Find(name))
        return open;
    std::unique_ptr<ChildWindow> window = make();
    assert(window);
    window->setObjectName(name);
    window->Form_Load();

    const bool maximized = window->OpensMaximized();
    const Qt::WindowFlags flags = window->FrameFlags();
    ChildWindow* child = window.get();
    QMdiSubWindow* frame = area_.addSubWindow(window.release(), flags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    connect(frame, &QObject::destroyed, this, &ChildWindows::FollowActiveChild);
    connect(frame, &QMdiSubWindow::windowStateChanged, this, &ChildWindows::FollowActiveChild);
    if (maximized)
        frame->showMaximized();
    else
        frame->show();
    area_.setActiveSubWindow(frame);
    FollowActiveChild();
    return child;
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
    // Qt rewrites the frame's title on its own as children are maximized,
    // closed and deleted, at times of its choosing; ours comes last.
    QTimer::singleShot(0, this, &ChildWindows::ShowActive);
}

QMdiSubWindow* ChildWindows::ActiveFrame() const
{
    QMdiSubWindow* active = area_.activeSubWindow() ? area_.activeSubWindow() : area_.currentSubWindow();
    return active && !active->isHidden() ? active : nullptr;
}

void ChildWindows::ShowActive()
{
    QMdiSubWindow* active = ActiveFrame();
    QString title = baseTitle_;
    if (active && active->isMaximized() && !active->windowTitle().isEmpty())
        title += QStringLiteral(" - [%1]").arg(active->windowTitle());
    if (frame_.windowTitle() != title)
        frame_.setWindowTitle(title);

    QList<QAction*> wanted = mainMenu_;
    if (active) {
        if (auto* child = qobject_cast<ChildWindow*>(active->widget()); child && !child->MenuBarActions().isEmpty())
            wanted = child->MenuBarActions();
    }
    QMenuBar* bar = frame_.menuBar();
    if (bar->actions() == wanted)
        return;
    for (QAction* action : bar->actions())
        bar->removeAction(action);
    bar->addActions(wanted);
}

} // namespace vantrel
