#pragma once

#include "ui/services/child_windows.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QMdiArea;

namespace vantrel {

class InputHandlers;
class Module1;
class ProgramFolder;

// The main window: a window whose client area holds every other window of the
// program and whose menu bar is the main menu.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    using FormFactory = std::function<std::unique_ptr<ChildWindow>(MDIForm1&)>;
    struct Form {
        QString name;
        FormFactory make;
    };

    MDIForm1(Module1& game, InputHandlers& input, const ProgramFolder& folder, QWidget* parent = nullptr);

    // The help screen and the About box live in a library of their own.
    void SetInformationForms(Form help, Form about);

    void Form_Load();
    // Shows the main window maximized, as the program starts.
    void ShowAtStart();

    void OpenWelcome();
    void CloseWelcome();
    void OpenBoard();
    void OpenHelp();
    void OpenAbout();
    void EndProgram();
    // Puts the keyboard on the menu bar, its first item highlighted, as Alt
    // pressed and released alone does; F10 does it too.
    void FocusMenuBar();
    // The open board shows the game as the rules have it now.
    void ShowGameState();

    ChildWindows& Children() { return *children_; }

private:
    void CreateWorkspace();
    void CreateMenus();
    QAction* AddMenuItem(const char* name, const QString& caption, void (MDIForm1::*handler)());
    void OpenForm(const Form& form);

    Module1& game_;
    InputHandlers& input_;
    const ProgramFolder& folder_;
    QMdiArea* area_ = nullptr;
    QList<QAction*> mainMenu_;
    Form help_;
    Form about_;
    std::unique_ptr<ChildWindows> children_;
};

} // namespace vantrel
