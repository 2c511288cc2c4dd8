#include "game/triangle.h"
#include "tests/support/board_fixture.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "tests/support/winning_game.h"
#include "ui/basics/colours.h"
#include "ui/controls/hole.h"
#include "ui/windows/frmgameboard.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>
#include <queue>

#include <map>

namespace vantrel {
namespace {

class KeyboardTest : public testing::Test, protected test::ProgramFixture {
protected:
    KeyboardTest()
    {
        board.Form_Load();
        board.resize(800, 500);
        board.show();
        board.activateWindow();
        // Without an active window no widget has the focus: Focus() would return null and Press
        // would have nothing to send its key to.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&board));
    }

    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Press(Qt::Key key) { QTest::keyClick(Focus(), key); }

    int FocusedHole() const
    {
        for (int n = 1; n <= 15; ++n)
            if (board.Hole(n) == QApplication::focusWidget())
                return n;
        // Holes count from 1, so 0 can stand for the focus being elsewhere, on a button or on no
        // widget.
        return 0;
    }

    // Walks the focus to the hole with the arrow keys, the shortest way.
    void ArrowTo(int target)
    {
        const std::pair<Qt::Key, Step> arrows[] = {{Qt::Key_Left, Step::Left},
                                                   {Qt::Key_Right, Step::Right},
                                                   {Qt::Key_Up, Step::Up},
                                                   {Qt::Key_Down, Step::Down}};
        // A breadth-first search: for each hole found, the hole it was reached from and the key
        // that led there. An entry also marks a hole as seen, so a step back to a known hole is
        // dropped and the search ends once nothing new turns up.
        std::map<int, std::pair<int, Qt::Key>> cameFrom;
        std::queue<int> todo;
        const int start = FocusedHole();
        ASSERT_NE(start, 0) << "no hole has the focus";
        todo.push(start);
        cameFrom[start] = {0, Qt::Key_unknown};
        while (!todo.empty()) {
            const int hole = todo.front();
            todo.pop();
            for (const auto& [key, step] : arrows) {
                const int next = NeighbourHole(hole, step);
                if (!cameFrom.count(next)) {
                    cameFrom[next] = {hole, key};
                    todo.push(next);
                }
            }
        }
        std::vector<Qt::Key> keys;
        // Walks back from the target to the start, putting each key in front so that the list ends
        // up in pressing order. Only the start stops this walk, so the target must be a hole the
        // arrows can reach; a target equal to the start gives no keys.
        for (int hole = target; hole != start; hole = cameFrom[hole].first)
            keys.insert(keys.begin(), cameFrom[hole].second);
        for (Qt::Key key : keys)
            Press(key);
        // The search only predicts the path from NeighbourHole; this checks that the board's real
        // focus followed it.
        ASSERT_EQ(FocusedHole(), target);
    }

    void ChooseHole(int hole, Qt::Key press = Qt::Key_Space)
    {
        ArrowTo(hole);
        Press(press);
    }

    frmGameBoard board{game, input, programFolder, [] {}};
};

TEST_F(KeyboardTest, TabReachesEveryHoleAndBothButtons)
{
    // Start has the focus first but is not yet noted, so it counts only when the round of 18
    // presses comes back to it.
    board.findChild<QPushButton*>("Begin1")->setFocus(Qt::MouseFocusReason);
    QSet<QString> reached;
    // A round: the board itself, its 15 holes and the two buttons.
    for (int press = 0; press < 18; ++press) {
        Press(Qt::Key_Tab);
        reached << Focus()->objectName();
    }
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(reached.contains(QStringLiteral("Picture%1").arg(n))) << n;
    EXPECT_TRUE(reached.contains(QStringLiteral("Begin1")));
    EXPECT_TRUE(reached.contains(QStringLiteral("cmdCancel")));
}

TEST_F(KeyboardTest, FocusFrameShowsOnlyWhenTheKeyboardBroughtTheFocus)
{
    board.findChild<QPushButton*>("Begin1")->setFocus(Qt::MouseFocusReason);
    for (int press = 0; press < 20 && FocusedHole() != 5; ++press)
        Press(Qt::Key_Tab);
    ASSERT_EQ(FocusedHole(), 5);
    EXPECT_TRUE(board.Hole(5)->ShowsFocusFrame());
    Press(Qt::Key_Right);
    EXPECT_EQ(FocusedHole(), 6);
    EXPECT_TRUE(board.Hole(6)->ShowsFocusFrame());
    EXPECT_FALSE(board.Hole(5)->ShowsFocusFrame());
    const QImage drawn = board.Hole(6)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(7, 22), board.Hole(6)->FocusFrameColour(board.Hole(6)->ColourUnder({7, 22})))
        << "no frame drawn";

    QTest::mouseClick(board.Hole(9), Qt::LeftButton);
    EXPECT_EQ(FocusedHole(), 6) << "a mouse click does not take the focus";
    EXPECT_FALSE(board.Hole(9)->ShowsFocusFrame());
}

// Start has the focus when the board opens, and the player's first key is
// as likely Return as Space.
TEST_F(KeyboardTest, StartAnswersReturnAndEnterAsSpace)
{
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Emptied for each key, so the comparison proves that this key brought up the message
        // exactly once, not that an earlier one did.
        messages.shown.clear();
        board.findChild<QPushButton*>("Begin1")->setFocus(Qt::TabFocusReason);
        Press(key);
        EXPECT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage}) << QTest::toString(key);
    }
}

struct HeldKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
constexpr HeldKey HeldKeys[] = {
    {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};

// One press is one action: a key held down on Start shows the instructions
// once, and on a hole just after Start removes its peg and chooses nothing,
// however often the key repeats.
TEST_F(KeyboardTest, AKeyHeldDownActsOnce)
{
    for (const HeldKey& held : HeldKeys) {
        messages.shown.clear();
        auto* start = board.findChild<QPushButton*>("Begin1");
        start->setFocus(Qt::TabFocusReason);
        test::HoldKey(start, held.key, held.modifiers, 30);
        EXPECT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage}) << QTest::toString(held.key);

        for (int press = 0; press < 20 && FocusedHole() != 5; ++press)
            Press(Qt::Key_Tab);
        ASSERT_EQ(FocusedHole(), 5);
        test::HoldKey(board.Hole(5), held.key, held.modifiers, 30);
        EXPECT_EQ(game.Occupied[5], 0) << QTest::toString(held.key) << ": the peg was not removed";
        EXPECT_EQ(game.ClickCount, 0) << QTest::toString(held.key) << ": a repeat chose the emptied hole";
        EXPECT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage}) << QTest::toString(held.key);
    }
}

// The second press of a double click comes as a double click of its own,
// which a hole does not take: a double click on a peg just after Start
// removes it and chooses nothing, so the next click begins a move.
TEST_F(KeyboardTest, ADoubleClickOnAPegIsOneClick)
{
    board.findChild<QPushButton*>("Begin1")->click();
    test::DoubleClick(board.Hole(4));
    EXPECT_EQ(game.Occupied[4], 0);
    EXPECT_EQ(game.ClickCount, 0) << "the double click chose the emptied hole too";
    QTest::mouseClick(board.Hole(11), Qt::LeftButton);
    QTest::mouseClick(board.Hole(4), Qt::LeftButton);
    EXPECT_EQ(game.Occupied[4], 1) << "the jump from 11 over 7 into 4 was not made";
    EXPECT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage});
}

// A triple click on a peg in a game chooses it, once: its third press,
// which Qt delivers as a plain press after the double click, does not take
// the peg for the hole to jump into ("Invalid move").
TEST_F(KeyboardTest, ATripleClickOnAPegChoosesItOnce)
{
    board.findChild<QPushButton*>("Begin1")->click();
    QTest::mouseClick(board.Hole(4), Qt::LeftButton);
    ASSERT_EQ(game.Occupied[4], 0);
    test::Clicks(board.Hole(11), 3);
    EXPECT_EQ(game.ClickCount, 1) << "the peg is not chosen, or a move was tried";
    EXPECT_TRUE(board.Hole(11)->IsChosen());
    EXPECT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage});
    QTest::mouseClick(board.Hole(4), Qt::LeftButton);
    EXPECT_EQ(game.Occupied[4], 1) << "the jump from 11 over 7 into 4 was not made";
}

// On a board just opened no arrow hands a hole the focus: Start keeps it,
// and only Tab reaches the holes.
TEST_F(KeyboardTest, OnlyTabHandsAHoleTheFocus)
{
    for (const char* button : {"Begin1", "cmdCancel"}) {
        board.findChild<QPushButton*>(button)->setFocus(Qt::TabFocusReason);
        for (Qt::Key arrow : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) {
            Press(arrow);
            EXPECT_EQ(FocusedHole(), 0) << button << ", " << QTest::toString(arrow);
        }
    }
}

TEST_F(KeyboardTest, WholeGameFromTheKeyboardAlone)
{
    board.findChild<QPushButton*>("Begin1")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    ASSERT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage});
    for (int press = 0; press < 20 && FocusedHole() == 0; ++press)
        Press(Qt::Key_Tab);
    ASSERT_NE(FocusedHole(), 0) << "Tab reaches no hole";

    ChooseHole(1);
    bool enter = false;
    for (const auto& [from, to] : test::WinningGame) {
        // Space and Enter both click; take turns.
        ChooseHole(from, enter ? Qt::Key_Return : Qt::Key_Space);
        ChooseHole(to, enter ? Qt::Key_Enter : Qt::Key_Space);
        enter = !enter;
    }
    EXPECT_EQ(game.PegsLeft, 1);
    EXPECT_EQ(board.findChild<QLabel*>("Label2")->text(), QStringLiteral(" 1"));
    EXPECT_EQ(messages.shown.back(), Module1::SuperiorMessage);
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(test::IsPegRed(test::CentreColour(board.Hole(n)->Picture())), n == 13) << n;
}

// A hole reads as a check box, checked while it holds a peg: the state Qt
// tells screen readers of as it changes, on every system.
TEST_F(KeyboardTest, HolesTellScreenReadersTheirNameAndWhatTheyHold)
{
    QAccessibleInterface* hole7 = QAccessible::queryAccessibleInterface(board.Hole(7));
    ASSERT_NE(hole7, nullptr);
    EXPECT_EQ(hole7->role(), QAccessible::CheckBox);
    EXPECT_EQ(hole7->text(QAccessible::Name), QStringLiteral("Hole 7"));
    EXPECT_EQ(hole7->text(QAccessible::Description), QStringLiteral("peg"));
    EXPECT_TRUE(hole7->state().checkable);
    EXPECT_TRUE(hole7->state().checked);

    game.StartClicked();
    game.HoleClicked(4);
    QAccessibleActionInterface* actions = hole7->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A screen reader's press is a click: 11 over 7 into 4. The press
    // returns at once; the click follows from the event loop.
    QAccessible::queryAccessibleInterface(board.Hole(11))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(game.ClickCount, 0) << "a press waited for its click";
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.Selection[2] == 7; })) << "the presses were not clicks";
    board.findChild<QPushButton*>("cmdCancel")->click();
    QTest::mouseClick(board.Hole(11), Qt::LeftButton);
    QTest::mouseClick(board.Hole(4), Qt::LeftButton);
    EXPECT_EQ(hole7->text(QAccessible::Description), QStringLiteral("empty"));
    EXPECT_FALSE(hole7->state().checked);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(board.Hole(4))->text(QAccessible::Description),
              QStringLiteral("peg"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(board.Hole(4))->state().checked);

    for (const auto& [name, caption] : {std::pair{"Begin1", "Start"}, std::pair{"cmdCancel", "Cancel Move"},
                                        std::pair{"Label1", "Score"}, std::pair{"Label3", "1 = Superior"}}) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(board.findChild<QWidget*>(name));
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromLatin1(caption)) << name;
    }
}

// The focus frame stands out from every pixel it is drawn over, on a peg's
// red disc and its grey ground as on a hole's black one, whatever the
// player's highlight: by 3 to 1 at least, pixel for pixel. Where the
// highlight already stands out, it is drawn as it is.
TEST_F(KeyboardTest, TheFocusFrameStandsOutFromWhatItIsDrawnOn)
{
    board.findChild<QPushButton*>("Begin1")->click();
    QTest::mouseClick(board.Hole(1), Qt::LeftButton); // hole 1 empty, the others pegs
    const QPalette before = QApplication::palette();
    struct Highlight {
        const char* scheme;
        QColor colour;
    };
    const Highlight highlights[] = {
        {"default", before.color(QPalette::Highlight)}, {"black high contrast", QColor(26, 235, 255)},
        {"white high contrast", QColor(55, 0, 110)},    {"orange", QColor(255, 140, 0)},
        {"pale yellow", QColor(255, 255, 170)},         {"dark grey", QColor(60, 60, 60)},
    };
    for (const Highlight& highlight : highlights) {
        QPalette palette = before;
        palette.setColor(QPalette::Highlight, highlight.colour);
        QApplication::setPalette(palette);
        for (const int n : {1, 2}) {
            Hole* hole = board.Hole(n);
            board.findChild<QPushButton*>("Begin1")->setFocus(Qt::MouseFocusReason);
            const QImage plain = hole->grab().toImage();
            for (int press = 0; press < 20 && FocusedHole() != n; ++press)
                Press(Qt::Key_Tab);
            ASSERT_EQ(FocusedHole(), n);
            ASSERT_TRUE(hole->ShowsFocusFrame());
            const QImage framed = hole->grab().toImage();
            const QRect outer = hole->FocusFrameRect();
            const QRect inner = outer.adjusted(2, 2, -2, -2);
            int faint = 0, changedNeedlessly = 0;
            double lowest = 21.0;
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x) {
                    if (inner.contains(x, y))
                        continue;
                    const double ratio = ContrastRatio(framed.pixelColor(x, y), plain.pixelColor(x, y));
                    lowest = std::min(lowest, ratio);
                    faint += ratio < MarkContrast;
                    changedNeedlessly += ContrastRatio(highlight.colour, plain.pixelColor(x, y)) >= MarkContrast &&
                                         framed.pixelColor(x, y) != highlight.colour;
                }
            EXPECT_EQ(faint, 0) << highlight.scheme << ", hole " << n << ": lowest contrast " << lowest;
            EXPECT_EQ(changedNeedlessly, 0) << highlight.scheme << ", hole " << n;
        }
    }
    QApplication::setPalette(before);
}

// The first hole of a move shows its mark, and a screen reader hears it
// selected, until the move is made, refused or cancelled, or Start is
// pressed; the rules decide, the board follows them.
TEST_F(KeyboardTest, TheChosenPegIsMarkedUntilTheMoveEnds)
{
    const auto chosen = [&] {
        std::vector<int> holes;
        for (int n = 1; n <= 15; ++n) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(board.Hole(n));
            EXPECT_EQ(face->state().selected, board.Hole(n)->IsChosen()) << "hole " << n;
            // Said as the focus comes to it: a screen reader does not say a
            // check box's selection then.
            EXPECT_EQ(face->text(QAccessible::Description).endsWith(QLatin1String(", chosen")),
                      board.Hole(n)->IsChosen())
                << "hole " << n << ": " << face->text(QAccessible::Description).toStdString();
            if (board.Hole(n)->IsChosen())
                holes.push_back(n);
        }
        return holes;
    };
    const auto click = [&](int n) { QTest::mouseClick(board.Hole(n), Qt::LeftButton); };
    board.findChild<QPushButton*>("Begin1")->click();
    click(1);
    EXPECT_EQ(chosen(), std::vector<int>{}) << "the first removal chooses nothing";
    click(4);
    EXPECT_EQ(chosen(), std::vector<int>{4});
    const QImage drawn = board.Hole(4)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(3, 22), board.Hole(4)->FrameColour()) << "no mark drawn";
    click(1);
    EXPECT_EQ(chosen(), std::vector<int>{}) << "after the jump";
    click(6);
    EXPECT_EQ(chosen(), std::vector<int>{6});
    board.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(chosen(), std::vector<int>{}) << "after Cancel Move";
    click(6);
    click(6);
    EXPECT_EQ(chosen(), std::vector<int>{}) << "after a refusal";
    click(13);
    board.findChild<QPushButton*>("Begin1")->click();
    EXPECT_EQ(chosen(), std::vector<int>{}) << "after Start";
}

} // namespace
} // namespace vantrel
