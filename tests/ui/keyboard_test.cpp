/*
 * Plays the board with keys, mouse clicks and accessibility actions, and checks that focus,
 * frames, marks and spoken descriptions follow the game. Each test starts from a board that is
 * loaded, shown and active; keys go to whichever widget has the focus at that moment. To choose a
 * hole, the helpers search for the shortest arrow path, press it key by key and then press a click
 * key. Results are read back from the game's state, the recorded messages, grabbed pixels and the
 * accessibility interfaces.
 */
#include "game/triangle.h"
#include "tests/support/board_fixture.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/winning_game.h"
#include "ui/colours.h"
#include "ui/frmgameboard.h"
#include "ui/picture_box.h"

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
    // A full round takes 18 presses, so a limit of 20 passes each hole and still ends if Tab never
    // gets to hole 5.
    for (int press = 0; press < 20 && FocusedHole() != 5; ++press)
        Press(Qt::Key_Tab);
    ASSERT_EQ(FocusedHole(), 5);
    EXPECT_TRUE(board.Hole(5)->ShowsFocusFrame());
    Press(Qt::Key_Right);
    EXPECT_EQ(FocusedHole(), 6);
    EXPECT_TRUE(board.Hole(6)->ShowsFocusFrame());
    EXPECT_FALSE(board.Hole(5)->ShowsFocusFrame());
    const QImage drawn = board.Hole(6)->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(7, 22), board.Hole(6)->FocusFrameColour()) << "no frame drawn";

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

TEST_F(KeyboardTest, WholeGameFromTheKeyboardAlone)
{
    board.findChild<QPushButton*>("Begin1")->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Space);
    ASSERT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage});
    for (int press = 0; press < 20 && FocusedHole() == 0; ++press)
        Press(Qt::Key_Tab);
    ASSERT_NE(FocusedHole(), 0) << "Tab reaches no hole";

    // The first click after Start removes a peg instead of starting a move, leaving 14. Each jump
    // then takes one more, so 13 jumps lead to the single peg checked below.
    ChooseHole(1);
    bool enter = false;
    // The first jump uses Space twice, the second Return for its first hole and Enter for its
    // second, so all three keys get used.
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
        EXPECT_EQ(test::IsPegRed(test::CentreColour(board.Hole(n)->pixmap())), n == 13) << n;
}

TEST_F(KeyboardTest, HolesTellScreenReadersTheirNameAndWhatTheyHold)
{
    QAccessibleInterface* hole7 = QAccessible::queryAccessibleInterface(board.Hole(7));
    ASSERT_NE(hole7, nullptr);
    EXPECT_EQ(hole7->role(), QAccessible::Button);
    EXPECT_EQ(hole7->text(QAccessible::Name), QStringLiteral("Hole 7"));
    EXPECT_EQ(hole7->text(QAccessible::Description), QStringLiteral("peg"));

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
    test::Settle();
    // Settle has let the queued clicks run; 7 as the second selection shows that the presses
    // reached the game.
    EXPECT_EQ(game.Selection[2], 7) << "the presses were not clicks";
    board.findChild<QPushButton*>("cmdCancel")->click();
    // The jump itself is made by mouse: 11 to 4 takes the peg from 7. The interface obtained
    // before Start must now say empty, and hole 4, emptied at the start, must say peg.
    QTest::mouseClick(board.Hole(11), Qt::LeftButton);
    QTest::mouseClick(board.Hole(4), Qt::LeftButton);
    EXPECT_EQ(hole7->text(QAccessible::Description), QStringLiteral("empty"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(board.Hole(4))->text(QAccessible::Description),
              QStringLiteral("peg"));

    for (const auto& [name, caption] : {std::pair{"Begin1", "Start"}, std::pair{"cmdCancel", "Cancel Move"},
                                        std::pair{"Label1", "Score"}, std::pair{"Label3", "1 = Superior"}}) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(board.findChild<QWidget*>(name));
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromLatin1(caption)) << name;
    }
}

// The first hole of a move shows its mark, and a screen reader hears it
// selected, until the move is made, refused or cancelled, or Start is
// pressed; the rules decide, the board follows them.
// The focus frame stands out from the pixels it is drawn over, on a peg's
// red disc as on a hole's black one, whatever the player's highlight; a
// highlight that already stands out there is drawn as it is.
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
        for (const int hole : {1, 2}) {
            PictureBox* box = board.Hole(hole);
            // Moving the focus to Start with a mouse reason takes the frame off the box, so the
            // plain picture holds what will lie under the frame.
            board.findChild<QPushButton*>("Begin1")->setFocus(Qt::MouseFocusReason);
            const QImage plain = box->grab().toImage();
            for (int press = 0; press < 20 && FocusedHole() != hole; ++press)
                Press(Qt::Key_Tab);
            ASSERT_EQ(FocusedHole(), hole);
            ASSERT_TRUE(box->ShowsFocusFrame());
            const QImage framed = box->grab().toImage();
            const QColor frame = box->FocusFrameColour();
            const QRect outer = box->FocusFrameRect();
            // The frame is two pixels wide: the ring between the outer rectangle and this one,
            // shrunk by 2 on each side.
            const QRect inner = outer.adjusted(2, 2, -2, -2);
            std::vector<QColor> under;
            int drawnAsFrame = 0;
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x)
                    if (!inner.contains(x, y)) {
                        under.push_back(plain.pixelColor(x, y));
                        // Adds 1 for a match and 0 otherwise; the total must equal the number of
                        // ring pixels, so a gap or a blended pixel fails.
                        drawnAsFrame += framed.pixelColor(x, y) == frame;
                    }
            EXPECT_EQ(drawnAsFrame, static_cast<int>(under.size())) << highlight.scheme << ", hole " << hole;
            EXPECT_GE(MedianContrast(frame, under), MarkContrast)
                << highlight.scheme << ", hole " << hole << ": the frame " << frame.name().toStdString();
            if (MedianContrast(highlight.colour, under) >= MarkContrast) {
                EXPECT_EQ(frame, highlight.colour) << highlight.scheme << ", hole " << hole << ": changed needlessly";
            }
        }
    }
    // The palette is shared by the whole application; left changed, it would carry over into later
    // tests.
    QApplication::setPalette(before);
}

TEST_F(KeyboardTest, TheChosenPegIsMarkedUntilTheMoveEnds)
{
    // Lists the marked holes and, on every call, compares each hole's mark with the selected state
    // a screen reader gets, so the two cannot drift apart unseen.
    const auto chosen = [&] {
        std::vector<int> holes;
        for (int n = 1; n <= 15; ++n) {
            const bool selected = QAccessible::queryAccessibleInterface(board.Hole(n))->state().selected;
            EXPECT_EQ(selected, board.Hole(n)->IsChosen()) << "hole " << n;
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
    // Start is pressed with 13 chosen and no second hole clicked, so the mark has to go without a
    // move being finished.
    board.findChild<QPushButton*>("Begin1")->click();
    EXPECT_EQ(chosen(), std::vector<int>{}) << "after Start";
}

} // namespace
} // namespace vantrel
