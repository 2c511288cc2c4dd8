#pragma once

#include "child_windows.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QMdiArea;

namespace vantrel {

class FatalErrors;
class Module1;

// The main window: a frame whose client area holds every other window of the
// program and whose menu bar is the main menu.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1(Module1& game, FatalErrors& fatal, QString programDirectory, QWidget* parent = nullptr);

    void Form_Load();
    void ShowMaximized();

    void OpenWelcome();
    void OpenBoard();
    void EndProgram();

    ChildWindows& Children() { return *children_; }

private:
    void createWorkspace();
    void createMenus();
    QAction* addMenuItem(const char* name, const QString& caption, void (MDIForm1::*handler)());

    Module1& game_;
    FatalErrors& fatal_;
    QString programDirectory_;
    QMdiArea* area_ = nullptr;
    QList<QAction*> mainMenu_;
    std::unique_ptr<ChildWindows> children_;
};

} // namespace vantrel
