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
    : QObject(&frame), frame_(frame), area_(area), mainMenu_(std::move(mainMenu))
{
    connect(&area_, &QMdiArea::subWindowActivated, this, &ChildWindows::UpdateMenuBar);
    UpdateMenuBar();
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
    // The frame goes after its window; then the menu bar must follow the
    // window that is active now.
    connect(frame, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, &ChildWindows::UpdateMenuBar); });
    if (maximized)
        frame->showMaximized();
    else
        frame->show();
    area_.setActiveSubWindow(frame);
    UpdateMenuBar();
    return child;
}

void ChildWindows::Close(const QString& name)
{
    if (QMdiSubWindow* frame = FindFrame(name)) {
        frame->close();
        UpdateMenuBar();
    }
}

void ChildWindows::UpdateMenuBar()
{
    QMdiSubWindow* active = area_.activeSubWindow() ? area_.activeSubWindow() : area_.currentSubWindow();
    QList<QAction*> wanted = mainMenu_;
    if (active && !active->isHidden()) {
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
