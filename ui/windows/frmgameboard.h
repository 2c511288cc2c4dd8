#pragma once

#include "game/board_view.h"
#include "game/triangle.h"
#include "ui/services/child_window.h"

#include <array>
#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace vantrel {

class Announcer;
class InputHandlers;
class Module1;
class ProgramFolder;
class Hole;

// The board: 15 holes, Start, Cancel Move, the score and the legend of the
// ratings. It holds no rules: its clicks go to the game, the game paints it
// back through the board view, and what else it shows it asks the game.
class frmGameBoard : public ChildWindow, public BoardView {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmGameBoard";

    frmGameBoard(Module1& game, InputHandlers& input, const ProgramFolder& folder, std::function<void()> endProgram,
                 QWidget* parent = nullptr);
    ~frmGameBoard() override;

    void Form_Load() override;
    QList<QAction*> MenuBarActions() const override;

    void SetHolePicture(int n, const std::string& image) override;
    void SetScoreCaption(const std::string& text) override;

    vantrel::Hole* Hole(int n) const;

    // Shows what the rules hold beyond the pictures and the score: the
    // chosen hole's mark, and for screen readers what each hole holds. The
    // one place the board asks the rules; it follows every call into them,
    // and runs again before a message box covers the board (main() wires it
    // to the message box), so that a box finds the board as the rules have it.
    void ShowGame();
    // What a screen reader was last told of the game.
    QString LastAnnounced() const;

private:
    // The game as the board shows it, and as a screen reader was last told.
    struct Shown {
        std::array<bool, HoleCount + 1> pegs{};
        int chosen = 0;
        bool newGame = false;
        QString score;
    };
    Shown AsTheRulesHaveIt() const;
    // Tells a screen reader what changed since it was last told (a peg
    // removed, a hole chosen, a jump, with the score), once an input is done.
    void TellWhatChanged();
    static QString WhatChanged(const Shown& before, const Shown& now);

    void CreateHoles();
    void CreateButtons();
    void CreateLabels();
    void CreateMenu();
    // A handler of the player's input: through the gate and the boundary into
    // the game, and the board shown as the game then has it.
    template <class Handler> auto Play(Handler handler);

    Module1& game_;
    InputHandlers& input_;
    const ProgramFolder& folder_;
    std::function<void()> endProgram_;
    std::array<vantrel::Hole*, HoleCount + 1> holes_{};
    QLabel* score_ = nullptr;
    QAction* exit_ = nullptr;
    Announcer* announcer_ = nullptr;
    Shown told_;
};

} // namespace vantrel
