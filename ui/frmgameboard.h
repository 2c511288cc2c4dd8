#pragma once

#include "game/board_view.h"
#include "game/triangle.h"
#include "ui/child_windows.h"

#include <array>
#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace vantrel {

class FatalErrors;
class Module1;
class ProgramFolder;
class PictureBox;

// The board: 15 holes, Start, Cancel Move, the score and the legend of the
// ratings. It holds no rules: its clicks go to the game, and the game paints
// it back through the board view.
class frmGameBoard : public ChildWindow, public BoardView {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmGameBoard";

    frmGameBoard(Module1& game, FatalErrors& fatal, const ProgramFolder& folder, std::function<void()> endProgram,
                 QWidget* parent = nullptr);
    ~frmGameBoard() override;

    void Form_Load() override;
    QList<QAction*> MenuBarActions() const override;

    void SetHolePicture(int n, const std::string& image) override;
    void SetScoreCaption(const std::string& text) override;

    PictureBox* Hole(int n) const;

private:
    void CreateHoles();
    void CreateButtons();
    void CreateLabels();
    void CreateMenu();
    void ShowChosenHole();

    Module1& game_;
    FatalErrors& fatal_;
    const ProgramFolder& folder_;
    std::function<void()> endProgram_;
    std::array<PictureBox*, HoleCount + 1> holes_{};
    QLabel* score_ = nullptr;
    QAction* exit_ = nullptr;
};

} // namespace vantrel
