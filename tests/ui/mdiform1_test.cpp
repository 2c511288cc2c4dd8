/*
 * Drives the main window through the welcome screen, menus, board, exits and keyboard, and checks
 * both what the widgets show and what the game holds. The base fixture builds the window over the
 * shared game, input and message objects, so a test can act on a widget and read the result in the
 * game, or the other way round. Child windows are looked up by name at every use, because opening
 * and closing the board changes what a lookup finds. Tests that end the program do so inside a
 * running event loop, and the parameterised tests at the end repeat the menu bar checks under two
 * widget styles.
 */
#include "ui/windows/mdiform1.h"

#include "tests/support/board_fixture.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "tests/support/winning_game.h"
#include "ui/controls/hole.h"
#include "ui/services/program_style.h"
#include "ui/windows/frmgameboard.h"
#include "ui/windows/frmwelcome.h"

#include <QAccessible>
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The game, input and messages live in the base class, so they exist before the window that refers
// to them is built and outlast it when the test ends.
class MainWindowTest : public testing::Test, protected test::ProgramFixture {
protected:
    MainWindowTest()
    {
        // Set before the first load, so that a box brought up at any later point finds the board
        // already redrawn from the game. The test of the chosen mark rests on this.
        messages.beforeEachBox = [this] { form.ShowGameState(); }; // as main() wires it
        form.Form_Load();
        form.ShowAtStart();
    }

    // Joins each action's object name to its caption, in bar order, so one list comparison catches
    // a wrong item, a wrong text or a wrong order.
    QStringList MenuBar() const
    {
        QStringList names;
        for (QAction* action : form.menuBar()->actions())
            names << action->objectName() + "=" + action->text();
        return names;
    }

    // Triggers the action directly, whether or not its window is active or its menu bar visible. A
    // failed assertion here leaves only this function and the test goes on, which is why callers
    // still check that the board exists before using it.
    void Choose(const char* item) const
    {
        QAction* action = form.findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // Gives null when no board is open, as the cast of a null pointer is null. Ask again after a
    // close instead of keeping the pointer.
    frmGameBoard* Board() { return qobject_cast<frmGameBoard*>(form.Children().Find(frmGameBoard::Name)); }
    ChildWindow* Welcome() { return form.Children().Find(frmWelcome::Name); }

    MDIForm1 form{game, input, programFolder};
};

const QStringList MainMenu{"mnuHelp=Help", "mnuStart=Start", "mnuAbout=About", "mnuExit=Exit"};

TEST_F(MainWindowTest, OpensWithTheWelcomeScreenAndTheMainMenu)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [Welcome]"));
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(MenuBar(), MainMenu);
    ASSERT_NE(Welcome(), nullptr);
    // The parent widget of a child window is its frame in the MDI area. The maximized state and
    // the window flags belong to that frame, not to the form inside it.
    EXPECT_TRUE(Welcome()->parentWidget()->isMaximized());
    EXPECT_EQ(form.findChild<QMdiArea*>()->background(), form.palette().brush(QPalette::Dark));
}

TEST_F(MainWindowTest, WelcomeScreenHasNoCloseOrMinimizeBoxAndItsFourLabels)
{
    const Qt::WindowFlags flags = Welcome()->parentWidget()->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_EQ(Welcome()->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));
    EXPECT_DOUBLE_EQ(Welcome()->font().pointSizeF(), 20.25);
    EXPECT_TRUE(Welcome()->font().bold());

    struct Caption {
        const char* name;
        QString text;
        QRect place;
        qreal points;
    };
    // The point sizes come to whole pixels at 96 dots per inch: 48 is 64 pixels, 22.5 is 30 and
    // 14.25 is 19. That lets the size be compared exactly.
    const Caption labels[] = {
        {"Label3", "Vantrel Game", {200, 136, 457, 81}, 48},
        {"Label5", "Version 1.0", {328, 248, 369, 33}, 22.5},
        {"Label4", QString::fromUtf8("\u00A9 2026 Orlwick Associates"), {280, 376, 313, 33}, 14.25},
        {"Label1", "Orlwick Associates Software", {304, 464, 281, 33}, 14.25}};
    for (const Caption& c : labels) {
        auto* label = Welcome()->findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), c.text) << c.name;
        EXPECT_EQ(label->geometry(), c.place) << c.name;
        // QFontInfo reports the font really used, where the label's own font would only repeat
        // what was asked for.
        EXPECT_DOUBLE_EQ(QFontInfo(label->font()).pointSizeF(), c.points) << c.name;
        EXPECT_TRUE(label->font().bold() && label->font().italic()) << c.name;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << c.name << " fits on a line";
    }
}

TEST_F(MainWindowTest, StartOpensTheBoardWhoseMenuStandsInForTheMainMenu)
{
    Choose("mnuStart");
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(form.findChild<QMdiArea*>()->activeSubWindow()->widget(), Board());
    EXPECT_TRUE(Board()->parentWidget()->isMaximized());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [Game Board]"));
    EXPECT_EQ(MenuBar(), QStringList{"mnu=Exit"});

    Board()->parentWidget()->close();
    // Qt may leave the deletion of a closed window to the event loop, so the lookup for a vanished
    // board has to wait until pending work is done.
    test::Settle();
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(MenuBar(), MainMenu);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [Welcome]"));
}

TEST_F(MainWindowTest, StartWhileTheBoardIsOpenDoesNotLoadItAgain)
{
    Choose("mnuStart");
    frmGameBoard* board = Board();
    // A value that a fresh load would not leave behind: a reopened board has 15 pegs, so 3
    // surviving the second Start shows that no load took place.
    game.PegsLeft = 3;
    Choose("mnuStart");
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(game.PegsLeft, 3) << "the board load ran again";
}

TEST_F(MainWindowTest, ReopenedBoardShowsFifteenPegsButKeepsThePlayState)
{
    Choose("mnuStart");
    // Arms the first removal. That state is kept in the game, not in the board, so it outlives the
    // close that follows.
    QTest::mouseClick(Board()->findChild<QWidget*>("Begin1"), Qt::LeftButton);
    Board()->parentWidget()->close();
    test::Settle();

    Choose("mnuStart");
    ASSERT_NE(Board(), nullptr);
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(test::IsPegRed(test::CentreColour(Board()->Hole(n)->Picture()))) << n;
    EXPECT_EQ(Board()->findChild<QLabel*>("Label2")->text(), QStringLiteral("15"));
    EXPECT_EQ(game.StartPending, 1) << "the first removal is still armed";
    EXPECT_EQ(game.PegsLeft, 15);

    // With the removal still armed, a single click empties the hole. Without it the click would
    // only choose the peg for a move, and the picture would stay red.
    QTest::mouseClick(Board()->Hole(6), Qt::LeftButton);
    EXPECT_TRUE(test::IsHoleDark(test::CentreColour(Board()->Hole(6)->Picture())));
}

TEST_F(MainWindowTest, MainMenuExitEndsTheProgram)
{
    // The choice is handed over to be made inside the loop: in Qt, a request to quit made while no
    // event loop is running has no effect.
    EXPECT_EQ(test::RunEventLoop([this] { Choose("mnuExit"); }), 0);
    EXPECT_FALSE(fatal.Failed());
}

TEST_F(MainWindowTest, BoardExitEndsTheWholeProgram)
{
    const int status = test::RunEventLoop([this] {
        Choose("mnuStart");
        Board()->MenuBarActions().at(0)->trigger();
    });
    EXPECT_EQ(status, 0);
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgram)
{
    EXPECT_EQ(test::RunEventLoop([this] { form.close(); }), 0);
}

TEST_F(MainWindowTest, BoardWithoutItsJumpListReportsItAndTheProgramFails)
{
    // The main window is already loaded by now, so the missing file is met only when Start loads
    // the board.
    Remove("mpeg.dat");
    const int status = test::RunEventLoop([this] { Choose("mnuStart"); });
    EXPECT_EQ(status, FatalErrors::ExitStatus);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("mpeg.dat is missing"), std::string::npos) << messages.shown[0];
    EXPECT_EQ(Board(), nullptr) << "no half-made board is left";
}

// Only Tab hands a hole the focus: on a board just opened, and after a mouse
// click, Space and Enter act on no hole; once Tab has brought the focus
// frame, they act on the hole that shows it.
TEST_F(MainWindowTest, KeysActOnAHoleOnlyAfterTabBroughtItTheFocus)
{
    // Qt reports no focus widget while none of the program's windows is active, so the focus
    // checks below depend on this.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Choose("mnuStart");
    test::Settle();
    // The focus is read anew for every key, since a key can move it. The window itself takes the
    // key when nothing has the focus.
    const auto pressAll = [&] {
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, key);
    };
    const auto holeWithFocus = [&]() -> Hole* { return qobject_cast<Hole*>(QApplication::focusWidget()); };

    EXPECT_EQ(holeWithFocus(), nullptr) << "a hole has the focus on a board just opened";
    EXPECT_EQ(QApplication::focusWidget(), Board()->findChild<QPushButton*>("Begin1"))
        << "Start has it, not "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    QTest::mouseClick(Board()->Hole(5), Qt::LeftButton);
    EXPECT_EQ(game.ClickCount, 1) << "the mouse plays as before";
    // Sets the count back to 0, so that a key acting on a hole would show in the check after the
    // three presses.
    game.CancelMoveClicked();
    pressAll();
    EXPECT_EQ(game.ClickCount, 0) << "a key acted on a hole without the focus frame";
    EXPECT_EQ(messages.shown, std::vector<std::string>(3, Module1::StartMessage))
        << "Space, Return and Enter pressed Start";
    game.CancelMoveClicked();

    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : Board();
    // The bound of 20 presses ends the walk even if Tab never reaches a hole; the assertion after
    // it then reports that.
    for (int press = 0; press < 20 && !holeWithFocus(); ++press) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    }
    Hole* hole = holeWithFocus();
    ASSERT_NE(hole, nullptr) << "Tab reaches no hole";
    EXPECT_TRUE(hole->ShowsFocusFrame());
    // Which hole Tab reaches first is left open, so the loop compares each hole with the one that
    // had the focus. Start was pressed three times, yet this one removal uses up the pending
    // state.
    QTest::keyClick(hole, Qt::Key_Space);
    // Start was pressed: the first hole clicked loses its peg.
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(game.Occupied[n], Board()->Hole(n) == hole ? 0 : 1)
            << "Space acted on another hole than the framed one";
    EXPECT_EQ(game.StartPending, 0);
}

// A box that a move brings up, a rating or a refusal, finds the board as
// the move left it: the hole the peg was chosen in no longer marked, nor
// heard as selected, and every hole heard as holding what it holds.
TEST_F(MainWindowTest, AMoveDropsTheChosenMarkBeforeItsBoxAppears)
{
    Choose("mnuStart");
    test::Settle();
    frmGameBoard* board = Board();
    ASSERT_NE(board, nullptr);
    // What the holes showed while one box was up. It is recorded at that moment and judged later,
    // when the board may have moved on.
    struct AtBox {
        std::string text;
        std::vector<int> chosen;
        std::vector<int> pegs;
    };
    std::vector<AtBox> boxes;
    messages.whileShown = [&] {
        AtBox box{messages.shown.back(), {}, {}};
        for (int n = 1; n <= 15; ++n) {
            QAccessibleInterface* hole = QAccessible::queryAccessibleInterface(board->Hole(n));
            EXPECT_EQ(hole->state().selected, board->Hole(n)->IsChosen()) << "hole " << n;
            if (board->Hole(n)->IsChosen())
                box.chosen.push_back(n);
            // The match is exact: a chosen hole has ", chosen" added to its description, so a mark
            // left behind would also make its peg missing from this list.
            if (hole->text(QAccessible::Description) == QStringLiteral("peg"))
                box.pegs.push_back(n);
        }
        boxes.push_back(box);
    };
    const auto click = [&](int n) { QTest::mouseClick(board->Hole(n), Qt::LeftButton); };
    board->findChild<QPushButton*>("Begin1")->click();
    click(1);
    // The same hole twice is no listed jump, so this pair is refused with the second box, after
    // the one from Start. The jump from 4 to 1 then empties 2, and the way back from 1 to 4 is
    // listed but has no peg to jump over, which gives the third box.
    click(6); // not a jump of the list
    click(6);
    click(4); // the winning game's first jump
    click(1);
    click(1); // back over the hole it emptied: refused
    click(4);
    // Nine more jumps of the winning game, to the first rating.
    for (const auto& [from, to] :
         std::vector<std::pair<int, int>>(std::begin(test::WinningGame) + 1, std::begin(test::WinningGame) + 10)) {
        click(from);
        click(to);
    }
    // Guards the indexing below: three boxes are known by position, and at least one rating must
    // follow them.
    ASSERT_GE(boxes.size(), 4u);
    for (const AtBox& box : boxes) {
        EXPECT_EQ(box.chosen, std::vector<int>{}) << "marked under " << box.text;
    }
    const std::vector<std::string> texts{boxes[0].text, boxes[1].text, boxes[2].text};
    EXPECT_EQ(texts,
              (std::vector<std::string>{Module1::StartMessage, Module1::NotListedMessage, Module1::NotAllowedMessage}));
    EXPECT_EQ(boxes.back().text, Module1::FairMessage);
    std::vector<int> pegs;
    for (int n = 1; n <= 15; ++n)
        if (game.Occupied[n] == 1)
            pegs.push_back(n);
    // The rating box comes with the last jump, so the game has not changed since the holes were
    // recorded. Of 15 pegs, one was removed and ten were jumped, which leaves 4.
    EXPECT_EQ(boxes.back().pegs, pegs) << "what the holes hold, as the rating box finds them";
    EXPECT_EQ(pegs.size(), 4u);
}

// The keyboard reaches the menu bar under every style the program can run
// with, as on the platform the game was drawn for: Alt pressed and released
// alone, or F10; the first item is highlighted, the arrows move, Enter
// chooses and Esc leaves.
class MenuBarKeyboardTest : public MainWindowTest, public testing::WithParamInterface<const char*> {
protected:
    // The window is already built when the style changes, and QApplication passes the new style on
    // to existing widgets. The wait uses EXPECT because a constructor cannot hold a fatal
    // assertion.
    MenuBarKeyboardTest()
    {
        // The program's style over the one named; the set-up puts back the
        // style before it.
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QString::fromLatin1(GetParam()))));
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Needs both the focus and a highlighted item. An empty text therefore means that the keyboard
    // is not on the menu bar, even if an item is still active.
    QString Current() const
    {
        QAction* active = form.menuBar()->activeAction();
        return form.menuBar()->hasFocus() && active ? active->text() : QString();
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, key, modifiers);
    }
};

TEST_P(MenuBarKeyboardTest, AltAloneAndF10PutTheKeyboardOnTheMenuBar)
{
    for (const Qt::Key way : {Qt::Key_Alt, Qt::Key_F10}) {
        Press(way, way == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(Current(), QStringLiteral("Help")) << "the first item, after " << QTest::toString(way);
        Press(Qt::Key_Right);
        EXPECT_EQ(Current(), QStringLiteral("Start"));
        Press(Qt::Key_Left);
        // From Start the first Left goes back to Help, and the second goes round from the first
        // item to the last, Exit. Esc then clears the bar, so that the next way in starts from
        // nothing.
        Press(Qt::Key_Left);
        EXPECT_EQ(Current(), QStringLiteral("Exit")) << "the arrows go round";
        Press(Qt::Key_Escape);
        EXPECT_EQ(Current(), QString()) << "Esc leaves the menu bar";
    }
    Press(Qt::Key_F10);
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    ASSERT_NE(Board(), nullptr) << "Enter on Start opens the board";
    test::Settle();
    EXPECT_EQ(QApplication::focusWidget(), Board()->findChild<QPushButton*>("Begin1"))
        << "the keyboard is on the board's Start, not where it was before the menu bar: "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none") << " "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    EXPECT_EQ(MenuBar(), QStringList{"mnu=Exit"});
    // The board's bar has a single item, so the first one highlighted is Exit and no longer Help.
    Press(Qt::Key_F10);
    EXPECT_EQ(Current(), QStringLiteral("Exit")) << "the board's own menu bar";
}

// One press is one action: F10 held down puts the keyboard on the menu bar
// and leaves it there, however often the key repeats; pressed again, it
// takes the keyboard off.
TEST_P(MenuBarKeyboardTest, F10HeldDownPutsTheKeyboardOnTheMenuBarOnce)
{
    // Odd counts matter here. If every repeat switched the bar on or off, 1 repeat would make two
    // switches and 5 would make six, both ending off the bar, while 2 would make three and pass
    // unnoticed. The hold with 0 repeats is a plain press that takes the keyboard off again before
    // the next round.
    for (int repeats : {1, 2, 5}) {
        test::HoldKey(QApplication::focusWidget(), Qt::Key_F10, Qt::NoModifier, repeats);
        EXPECT_EQ(Current(), QStringLiteral("Help")) << repeats << " repeats";
        test::HoldKey(QApplication::focusWidget(), Qt::Key_F10, Qt::NoModifier, 0);
        EXPECT_EQ(Current(), QString()) << "F10 pressed again, after " << repeats << " repeats";
    }
}

// Runs every test of the class once with each name. The name goes to QStyleFactory, so it must be
// a style that Qt can create wherever the tests run.
INSTANTIATE_TEST_SUITE_P(Styles, MenuBarKeyboardTest, testing::Values("Fusion", "Windows"));

} // namespace
} // namespace vantrel
