#include "game/module1.h"
#include "tests/support/board_fixture.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/winning_game.h"
#include "ui/controls/announcer.h"
#include "ui/controls/hole.h"
#include "ui/windows/frmgameboard.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// However the player presses a hole or a button: the mouse, the keyboard
// (Tab brings the focus, Space presses) or a screen reader's own press.
enum class Input { Mouse, Keyboard, ScreenReader };

std::string PrintToString(Input input)
{
    switch (input) {
    case Input::Mouse:
        return "Mouse";
    case Input::Keyboard:
        return "Keyboard";
    case Input::ScreenReader:
        return "ScreenReader";
    }
    return "?";
}

// What a screen reader is told of the game away from the focus: what each
// press did, with the score, in words, told once, after any box it brought.
class Announcements : public testing::TestWithParam<Input>, protected test::ProgramFixture {
protected:
    Announcements()
    {
        // As main() wires it: the board shows the game before each box.
        messages.beforeEachBox = [this] {
            board.ShowGame();
            announcedBeforeBoxes.push_back(announced.size());
        };
        QObject::connect(board.findChild<Announcer*>(), &Announcer::Announced,
                         [this](const QString& text) { announced << text; });
        board.Form_Load();
        board.resize(800, 500);
        board.show();
        board.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&board));
    }

    void Press(QAbstractButton* control)
    {
        switch (GetParam()) {
        case Input::Mouse:
            QTest::mouseClick(control, Qt::LeftButton);
            break;
        case Input::Keyboard:
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, Qt::Key_Space);
            break;
        case Input::ScreenReader:
            QAccessible::queryAccessibleInterface(control)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            // The press returns at once; its click follows from the event loop.
            EXPECT_TRUE(control->isDown()) << "the press did not act";
            EXPECT_TRUE(QTest::qWaitFor([control] { return !control->isDown(); }));
            test::Settle();
            break;
        }
    }
    void PressHole(int n) { Press(board.Hole(n)); }
    void PressButton(const char* name) { Press(board.findChild<QPushButton*>(QString::fromLatin1(name))); }

    // The hole a jump goes over, as the jump list the board loaded has it.
    int Over(int from, int to) const
    {
        for (int k = 1; k <= MaxJumps; ++k)
            if (game.JumpFrom[k] == from && game.JumpTo[k] == to)
                return game.JumpOver[k];
        return 0;
    }

    // What was announced since the last look.
    QStringList Heard()
    {
        const QStringList since = announced.mid(looked_);
        looked_ = announced.size();
        return since;
    }

    frmGameBoard board{game, input, programFolder, [] {}};
    QStringList announced;
    std::vector<qsizetype> announcedBeforeBoxes;

private:
    qsizetype looked_ = 0;
};

TEST_P(Announcements, EachMoveIsToldWithTheScore)
{
    EXPECT_EQ(Heard(), QStringList()) << "the board opened";
    PressButton("Begin1");
    EXPECT_EQ(Heard(), QStringList{"New game: remove any peg to begin. Score 14."});
    PressButton("Begin1");
    EXPECT_EQ(Heard(), QStringList()) << "Start again changed nothing";
    PressHole(5);
    EXPECT_EQ(Heard(), QStringList{"Removed the peg in hole 5. Score 14."});
    PressHole(14);
    EXPECT_EQ(Heard(), QStringList{"Hole 14 chosen."});
    PressHole(5);
    EXPECT_EQ(Heard(), QStringList{"Jumped 14 over 9 into 5. Score 13."});
    PressHole(12);
    PressButton("cmdCancel");
    EXPECT_EQ(Heard(), (QStringList{"Hole 12 chosen.", "Hole 12 no longer chosen."}));
    PressButton("cmdCancel");
    EXPECT_EQ(Heard(), QStringList()) << "nothing was chosen";
    // A refusal: the choice dropped is told once the box has said why.
    PressHole(6);
    EXPECT_EQ(Heard(), QStringList{"Hole 6 chosen."});
    PressHole(6);
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown.back(), Module1::NotListedMessage);
    EXPECT_EQ(announcedBeforeBoxes.back(), announced.size() - 1) << "told before the box";
    EXPECT_EQ(Heard(), QStringList{"Hole 6 no longer chosen."});
    // Start in the middle of a game: every peg back.
    PressButton("Begin1");
    EXPECT_EQ(Heard(), QStringList{"New game: remove any peg to begin. Score 14."});
}

// The jumps of a whole game, each told as it is made, the rated ones once
// their rating's box is dismissed.
TEST_P(Announcements, AWholeGameIsToldJumpByJumpAfterEachRating)
{
    PressButton("Begin1");
    PressHole(1);
    Heard();
    int pegs = 14;
    for (const auto& [from, to] : test::WinningGame) {
        const int over = Over(from, to);
        const std::size_t boxes = messages.shown.size();
        PressHole(from);
        PressHole(to);
        --pegs;
        EXPECT_EQ(
            Heard(),
            (QStringList{QStringLiteral("Hole %1 chosen.").arg(from),
                         QStringLiteral("Jumped %1 over %2 into %3. Score %4.").arg(from).arg(over).arg(to).arg(pegs)}))
            << from << " to " << to;
        if (pegs <= 4) {
            ASSERT_EQ(messages.shown.size(), boxes + 1) << pegs << " pegs left";
            EXPECT_EQ(announcedBeforeBoxes.back(), announced.size() - 1) << "told before its rating";
        }
    }
    EXPECT_EQ(messages.shown.back(), Module1::SuperiorMessage);
}

INSTANTIATE_TEST_SUITE_P(Inputs, Announcements, testing::Values(Input::Mouse, Input::Keyboard, Input::ScreenReader),
                         [](const testing::TestParamInfo<Input>& info) { return PrintToString(info.param); });

} // namespace
} // namespace vantrel
