/*
 * Drives a real game board window, built over the fixture's game, input and program folder, and
 * checks its layout, captions, fonts, pictures and play. Clicks and presses go in through the
 * widgets; the outcome is read from the hole pictures, the score label, the recorded messages and
 * the game's own counts. Play has a fixed order: Start, a first click that empties a hole, then
 * pairs of clicks that name a peg and where it jumps to. Start shows a message of its own, so a
 * test that presses it counts later messages from one.
 */
#include "ui/windows/frmgameboard.h"

#include "files/data_file_error.h"

#include "tests/support/board_fixture.h"
#include "tests/support/qt_helpers.h"
#include "ui/controls/hole.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace vantrel {
namespace {

// As a base, ProgramFixture is built before the members, so game, input and programFolder exist
// when board is constructed from them, and they outlive it.
class BoardTest : public testing::Test, protected test::ProgramFixture {
protected:
    BoardTest()
    {
        // Form_Load is called by hand, before the board is shown; the holes have their pegs from
        // then on, without Start.
        board.Form_Load();
        // Room for every label and button checked below: the rightmost ends at 600 + 129 = 729,
        // the lowest at 368 + 33 = 401.
        board.resize(800, 500);
        board.show();
    }

    // Null when no label has that name, which the caption check uses to tell labels from buttons.
    QLabel* Label(const char* name) const { return board.findChild<QLabel*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) const { return board.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Looks at the picture the hole holds, not at the drawn widget, so the line around the box
    // plays no part.
    QColor HoleColour(int n) const { return test::CentreColour(board.Hole(n)->Picture()); }
    void Click(int n) const { QTest::mouseClick(board.Hole(n), Qt::LeftButton); }

    // Declared before board, whose exit callback counts into it: members are destroyed in reverse
    // order, so the counter outlives the board.
    int endCalls = 0;
    frmGameBoard board{game, input, programFolder, [this] { ++endCalls; }};
};

TEST_F(BoardTest, HoleBoxesStandAtTheirDrawnPlaces)
{
    for (int n = 1; n <= 15; ++n) {
        Hole* hole = board.findChild<Hole*>(QStringLiteral("Picture%1").arg(n));
        ASSERT_EQ(hole, board.Hole(n)) << n;
        EXPECT_EQ(hole->geometry(), QRect(test::HolePlaces[n], test::HoleBoxSize)) << "hole " << n;
        EXPECT_TRUE(test::IsPegRed(HoleColour(n))) << "hole " << n << " opens with a peg";
        // A one-pixel line in the text colour, the picture in the middle.
        const QImage drawn = hole->grab().toImage();
        const QColor line = hole->palette().color(QPalette::WindowText);
        // A corner and points on the right, bottom and left edges: 43 is the last pixel of a box
        // 44 pixels wide and high.
        for (const QPoint& at : {QPoint(0, 0), QPoint(43, 20), QPoint(20, 43), QPoint(0, 30)})
            EXPECT_EQ(drawn.pixelColor(at), line) << "hole " << n << " at " << at.x() << "," << at.y();
        EXPECT_EQ(drawn.pixelColor(2, 1), hole->Picture().toImage().pixelColor(0, 0)) << "hole " << n;
    }
}

TEST_F(BoardTest, ButtonsAndLabelsCarryTheirCaptionsPlacesAndFonts)
{
    struct Control {
        const char* name;
        const char* caption;
        QRect place;
        qreal points;
    };
    const Control controls[] = {
        {"Begin1", "Start", {192, 368, 73, 33}, 8},        {"cmdCancel", "Cancel Move", {368, 368, 81, 33}, 8},
        {"Label1", "Score", {600, 16, 89, 25}, 13.5},      {"Label2", "15", {608, 48, 33, 25}, 13.5},
        {"Label3", "1 = Superior", {600, 88, 113, 25}, 8}, {"Label4", "2 = Excellent", {600, 120, 113, 25}, 8},
        {"Label5", "3 = Good", {600, 152, 129, 25}, 8},    {"Label6", "4 = Fair", {600, 184, 129, 25}, 8}};
    for (const Control& c : controls) {
        QWidget* widget = board.findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        const QString caption = Label(c.name) ? Label(c.name)->text() : Button(c.name)->text();
        EXPECT_EQ(caption, QString::fromLatin1(c.caption)) << c.name;
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), c.points) << c.name;
        // The face found may round the size to whole pixels, never more.
        EXPECT_NEAR(QFontInfo(widget->font()).pointSizeF(), c.points, 0.5) << c.name << " keeps its size";
    }
    EXPECT_EQ(board.windowTitle(), QStringLiteral("Game Board"));
    // Qt fills a child widget's ground with its Window colour only if autoFillBackground is on, so
    // the colour and the flag are both checked.
    EXPECT_EQ(board.palette().color(QPalette::Window), board.palette().color(QPalette::Button));
    EXPECT_TRUE(board.autoFillBackground());
}

TEST_F(BoardTest, MissingDesignFontFallsBackToASansFace)
{
    QFont sans;
    sans.setFamilies({QStringLiteral("sans-serif")});
    const QString found = QFontInfo(Label("Label1")->font()).family();
    // The first name covers a system that has the designed face, so the test passes there too. The
    // last is asked of the font database, as what "sans-serif" resolves to differs between
    // systems.
    const QStringList sameKind{"MS Sans Serif", "Liberation Sans", QFontInfo(sans).family()};
    EXPECT_TRUE(sameKind.contains(found)) << found.toStdString();
}

TEST_F(BoardTest, OwnMenuIsOneExitItemThatEndsTheProgram)
{
    const QList<QAction*> menu = board.MenuBarActions();
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu[0]->objectName(), QStringLiteral("mnu"));
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Exit"));
    menu[0]->trigger();
    EXPECT_EQ(endCalls, 1);
}

TEST_F(BoardTest, HolePictureIsReadFromDiskAtEveryCall)
{
    board.SetHolePicture(3, "/black.bmp");
    EXPECT_TRUE(test::IsHoleDark(HoleColour(3)));
    // A changed file shows at the next call: nothing is kept from the last.
    folder.CopyIn(test::ShippedData("black.bmp"), "red.bmp");
    board.SetHolePicture(3, "/red.bmp");
    EXPECT_TRUE(test::IsHoleDark(HoleColour(3)));
    folder.CopyIn(test::ShippedData("red.bmp"), "red.bmp");
    board.SetHolePicture(3, "/red.bmp");
    EXPECT_TRUE(test::IsPegRed(HoleColour(3)));

    // black.bmp was read successfully above, so only a fresh read can fail now. Called directly
    // and not through a click, the error reaches the caller as an exception.
    Remove("black.bmp");
    EXPECT_THROW(board.SetHolePicture(3, "/black.bmp"), DataFileError);
}

TEST_F(BoardTest, MouseClicksPlayAMoveThroughTheGame)
{
    QTest::mouseClick(Button("Begin1"), Qt::LeftButton);
    ASSERT_EQ(messages.shown, std::vector<std::string>{Module1::StartMessage});
    EXPECT_EQ(Label("Label2")->text(), QStringLiteral(" 14"));

    // The first click after Start takes the peg out of hole 5. The next two are a move from 14
    // into 5 over 9: holes 14 and 9 go dark, 5 turns red and the score falls from 14 to 13, with
    // no further message.
    Click(5);
    EXPECT_TRUE(test::IsHoleDark(HoleColour(5)));
    Click(14);
    Click(5);
    EXPECT_TRUE(test::IsHoleDark(HoleColour(14)));
    EXPECT_TRUE(test::IsHoleDark(HoleColour(9)));
    EXPECT_TRUE(test::IsPegRed(HoleColour(5)));
    EXPECT_EQ(Label("Label2")->text(), QStringLiteral(" 13"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// What a hole holds changes only as the game moves a peg: a click on it
// does not toggle it first, so a screen reader hears one change where a peg
// is jumped into or away, and none where a hole is only chosen.
TEST_F(BoardTest, AHoleChangesWhatItHoldsOnlyWhenAPegMoves)
{
    QTest::mouseClick(Button("Begin1"), Qt::LeftButton);
    Click(5);
    // Connected after hole 5 was emptied, so that change is not recorded. A hole gets an entry
    // only once it signals, which is why an empty map means no change at all.
    std::map<int, std::vector<bool>> changes;
    for (int n : {5, 9, 14})
        QObject::connect(board.Hole(n), &QAbstractButton::toggled,
                         [&changes, n](bool peg) { changes[n].push_back(peg); });
    Click(14);
    EXPECT_TRUE(board.Hole(14)->IsChosen());
    EXPECT_TRUE(changes.empty()) << "choosing a hole changed what a hole holds";
    Click(5);
    // One change for each hole of the jump, true where a peg arrives. A click that toggled first
    // would leave extra entries for 14 or 5.
    EXPECT_EQ(changes, (std::map<int, std::vector<bool>>{{5, {true}}, {9, {false}}, {14, {false}}}));
}

TEST_F(BoardTest, CancelMoveButtonAndOtherMouseButtons)
{
    QTest::mouseClick(Button("Begin1"), Qt::LeftButton);
    // Hole 1 is emptied by this click, which leaves nothing pending; the click on 4 chooses a peg
    // and makes the count 1.
    Click(1);
    Click(4);
    EXPECT_EQ(game.ClickCount, 1);
    QTest::mouseClick(Button("cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(game.ClickCount, 0);

    QTest::mouseClick(board.Hole(4), Qt::RightButton);
    EXPECT_EQ(game.ClickCount, 0) << "only the left button clicks";
}

TEST_F(BoardTest, MissingPictureDuringAClickIsFatal)
{
    QTest::mouseClick(Button("Begin1"), Qt::LeftButton);
    // Removed after Start, so that the click emptying hole 5 is the first to miss it. The error
    // then goes to fatal as a second message and does not reach the test as an exception.
    Remove("black.bmp");
    Click(5);
    EXPECT_TRUE(fatal.Failed());
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].find("black.bmp is missing"), std::string::npos) << messages.shown[1];
}

// While a message box is up nothing reaches the game, whatever brings it: a
// screen reader's press of a hole or a button, a menu item triggered, or a
// click queued behind the box.
TEST_F(BoardTest, NoInputReachesTheGameWhileAMessageIsUp)
{
    QTest::mouseClick(Button("Begin1"), Qt::LeftButton);
    Click(1);
    const auto occupied = game.Occupied;
    const int pegsLeft = game.PegsLeft;
    // Set after Start's message has been shown, so the presses come under the "Invalid move"
    // message only.
    messages.whileShown = [&] {
        // As the box is: modal, in front of the board.
        QDialog box(&board);
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        for (int n = 1; n <= 15; ++n) {
            // Accessible presses, click() and trigger() call the widget or action directly.
            // Modality holds back only the user's mouse and key events, so the dialog alone would
            // not stop these.
            QAccessibleInterface* hole = QAccessible::queryAccessibleInterface(board.Hole(n));
            ASSERT_NE(hole, nullptr);
            hole->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        Button("Begin1")->click();
        Button("cmdCancel")->click();
        board.MenuBarActions().front()->trigger();
        // Queued and then delivered by processEvents while the box is still up; without that call
        // it would arrive only after the box had gone.
        QMetaObject::invokeMethod(board.Hole(4), &QAbstractButton::click, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    };
    Click(6);
    Click(6); // not a listed jump: "Invalid move" is up while the presses come
    messages.whileShown = nullptr;
    test::Settle();
    // A press that is taken holds the hole down until its click follows.
    for (int n = 1; n <= 15; ++n)
        EXPECT_FALSE(board.Hole(n)->isDown()) << "a press under the box was taken: hole " << n;

    EXPECT_EQ(messages.shown, (std::vector<std::string>{Module1::StartMessage, Module1::NotListedMessage}));
    EXPECT_EQ(game.Occupied, occupied);
    EXPECT_EQ(game.PegsLeft, pegsLeft);
    // The refused move has cleared its own clicks, and no press under the box began another.
    EXPECT_EQ(game.ClickCount, 0);
    EXPECT_EQ(endCalls, 0) << "Exit ran under the message";
    // The peg in 4 jumps into hole 1, which the first click emptied; 1 in Occupied stands for a
    // peg.
    Click(4);
    Click(1);
    EXPECT_EQ(game.Occupied[1], 1) << "after OK the board plays as before";
}

} // namespace
} // namespace vantrel
