#include "ui/child_windows.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <cassert>

namespace vantrel {

void ChildWindow::CloseWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

QSize ChildWindow::sizeHint() const
{
    const QRect controls = childrenRect();
    if (controls.isEmpty())
        return QWidget::sizeHint();
    return {controls.right() + 1 + std::max(0, controls.left()), controls.bottom() + 1 + std::max(0, controls.top())};
}

ChildWindows::ChildWindows(QMainWindow& mainWindow, QMdiArea& area, QList<QAction*> mainMenu)
    : mainWindow_(mainWindow), area_(area), mainMenu_(std::move(mainMenu))
{
    // Each child opens maximized or not as it was designed, whatever the one
    // active before it was.
    area_.setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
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

// A frame's normal size is its child's, with the frame's own borders, where
// Qt placed it but kept inside the workspace, so that a maximized window is
// restored to a frame that shows everything. Qt sizes and places a new frame
// itself only when the workspace is on the screen, and before the frame has
// its style's title bar; the first window opens before that.
void ChildWindows::GiveNormalSize(QMdiSubWindow* frame)
{
    frame->ensurePolished();
    const QSize room = area_.viewport()->size();
    if (!area_.isVisible()) {
        frame->resize(frame->sizeHint());
        return;
    }
    const QSize size = frame->sizeHint().boundedTo(room);
    const QPoint at(std::clamp(frame->x(), 0, room.width() - size.width()),
                    std::clamp(frame->y(), 0, room.height() - size.height()));
    frame->setGeometry(QRect(at, size));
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
    const QSize fixedInside = window->FixedInsideSize();
    ChildWindow* child = window.get();
    QMdiSubWindow* frame = area_.addSubWindow(window.release(), flags);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (fixedInside.isValid()) {
        frame->ensurePolished();
        const QMargins border = frame->contentsMargins();
        frame->setFixedSize(fixedInside.grownBy(border));
    } else
        GiveNormalSize(frame);
    // A frame without a control box offers no system menu either: nothing
    // but the window's own buttons and keys moves or closes it.
    if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowSystemMenuHint))
        frame->setSystemMenu(nullptr);
    connect(frame, &QObject::destroyed, this, &ChildWindows::FollowActiveChild);
    connect(frame, &QMdiSubWindow::windowStateChanged, this, &ChildWindows::FollowActiveChild);
    if (maximized) {
        frame->showMaximized();
    } else {
        const QSize room = area_.viewport()->size() - frame->size();
        frame->move(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
        frame->show();
    }
    area_.setActiveSubWindow(frame);
    FollowActiveChild();
    return child;
}

// Qt writes the main window's title itself, as "main - [child]" while a child is
// maximized, but on closing a maximized child it puts back the bare title even
// when the child active now is maximized too. Its caption, changed and
// changed back, makes Qt write the title anew.
void ChildWindows::RepairTitle(QMdiSubWindow* active)
{
    if (!active || !active->isMaximized() || !active->widget() || active->windowTitle().isEmpty())
        return;
    if (mainWindow_.windowTitle().endsWith(QStringLiteral(" - [%1]").arg(active->windowTitle())))
        return;
    QWidget* child = active->widget();
    const QString caption = child->windowTitle();
    child->setWindowTitle(caption + QLatin1Char(' '));
    child->setWindowTitle(caption);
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
    // Qt updates the main window's title itself as children are closed and deleted;
    // the repair comes after it.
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
    RepairTitle(active);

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
