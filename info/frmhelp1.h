#pragma once

#include "ui/services/child_window.h"

class QAction;
class QLabel;

namespace vantrel {

class Link;
class InputHandlers;

// The help page: the goal of the game, a link to the publisher's other
// software and the publisher's address.
class frmHelp1 : public ChildWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmHelp1";
    static constexpr const char* OtherSoftware = "http://www.orlwick.example/vtr/educat.php";
    static constexpr const char* Goal =
        "2.The object of the game is to leave one peg on the board. Start by removing a single peg. "
        "The red pegs are removed by jumping a red peg to a black space.";

    explicit frmHelp1(InputHandlers& input, QWidget* parent = nullptr);

    void Form_Load() override;
    QAccessible::Role FrameRole() const override { return QAccessible::Dialog; }
    QList<QAction*> MenuBarActions() const override;

private:
    void CreateLabels();
    void CreateMenu();

    InputHandlers& input_;
    QLabel* goal_ = nullptr;
    Link* link_ = nullptr;
    QAction* exit_ = nullptr;
};

} // namespace vantrel
