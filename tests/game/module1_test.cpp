/*
 * Plays the peg game through Module1 without a window, making the calls that the board's load,
 * buttons and holes stand for, and checks the pictures and scores sent to the view, the messages
 * shown and the fields of Module1 itself. The calls have an order: BoardLoad reads the jump list
 * from mpeg.dat and fills the board, StartClicked arms the first removal, the next click takes one
 * peg away, and after that clicks count in pairs, from and to. The last group of tests breaks this
 * order on purpose.
 */
#include "game/module1.h"

#include "files/data_file_error.h"
#include "files/program_folder.h"

#include "tests/support/recorders.h"
#include "tests/support/temp_folder.h"
#include "tests/support/winning_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>

namespace vantrel {
namespace {

using Picture = test::RecordingView::Picture;

// A new fixture is built for each test, so a list file written or a move made in one test does not
// reach the next.
class GameTest : public testing::Test {
protected:
    GameTest()
    {
        // BoardLoad reads the list, not this constructor, so a test can still overwrite the copy
        // before it opens the board.
        folder.CopyIn(test::ShippedData("mpeg.dat"), "mpeg.dat");
        game.AttachBoard(&view);
    }

    // Opens the board, presses Start and removes the first peg.
    void StartWithHoleEmpty(int hole)
    {
        // Start arms StartPending and this click uses it up, so the three calls must stay in this
        // order. Clearing both recorders afterwards drops the 15 start pictures and the
        // instructions, and a test then sees just what its own moves cause.
        game.BoardLoad();
        game.StartClicked();
        game.HoleClicked(hole);
        view.Clear();
        messages.shown.clear();
    }

    // Needs StartPending and ClickCount at 0. Otherwise the first click would remove a peg, or
    // complete a pair begun earlier.
    void Jump(int from, int to)
    {
        game.HoleClicked(from);
        game.HoleClicked(to);
    }

    // Adds up slots 1 to 15, the holes. The end iterator at 16 is exclusive, and slot 0 is not a
    // hole.
    int PegsOnBoard() const { return std::accumulate(game.Occupied.begin() + 1, game.Occupied.begin() + 16, 0); }

    // Members are built in the order they are declared: the folder has to exist before its path is
    // taken, and messages and programFolder before game is given them.
    test::TempFolder folder;
    ProgramFolder programFolder{folder.Path()};
    test::RecordingView view;
    test::RecordingMessages messages;
    Module1 game{messages, programFolder};
};

TEST_F(GameTest, EverythingStartsAtZero)
{
    EXPECT_EQ(game.StartPending + game.ClickCount + game.CurrentHole + game.HoleState + game.PegsLeft + game.MoveOk, 0);
    // Slots 0 and 16 are read as well, one on each side of the 15 holes.
    for (int k = 0; k <= 16; ++k)
        EXPECT_EQ(game.Occupied[k], 0);
    for (int k = 0; k <= MaxJumps; ++k)
        EXPECT_EQ(game.JumpFrom[k] + game.JumpTo[k] + game.JumpOver[k], 0);
}

TEST_F(GameTest, StartShowsTheInstructionsThenResetsAndCountsOneOff)
{
    game.BoardLoad();
    game.StartClicked();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "To Start click the Start button\r\n\r\nRemove a peg by clicking on a red peg\r\n\r\n"
                                 "Jump from a red peg (Click) to a black hole (Click), over a red peg ");
    std::vector<Picture> pegs;
    for (int k = 1; k <= 15; ++k)
        pegs.push_back({k, "/red.bmp"});
    EXPECT_EQ(view.pictures, pegs);
    // One less than the 15 pegs just painted, because Start already counts off the peg that the
    // player is about to remove.
    EXPECT_EQ(view.scores, std::vector<std::string>{" 14"});
    EXPECT_EQ(game.StartPending, 1);
    EXPECT_EQ(game.PegsLeft, 14);
}

TEST_F(GameTest, FirstClickAfterStartRemovesThatPegWithoutCounting)
{
    game.BoardLoad();
    game.StartClicked();
    view.Clear();

    game.HoleClicked(9);

    EXPECT_EQ(view.pictures, (std::vector<Picture>{{9, "/black.bmp"}}));
    EXPECT_TRUE(view.scores.empty());
    EXPECT_EQ(game.Occupied[9], 0);
    // The click uses up StartPending and does not begin a pair. PegsLeft stays at 14, since Start
    // had counted this peg, and now agrees with the board.
    EXPECT_EQ(game.StartPending, 0);
    EXPECT_EQ(game.ClickCount, 0);
    EXPECT_EQ(game.PegsLeft, 14);
    EXPECT_EQ(PegsOnBoard(), 14);
}

// Holes 11, 7 and 4 lie in line along the left edge, so 11 jumps over 7 into the empty 4. Two pegs
// leave their holes and one arrives, which takes the count from 14 to 13.
TEST_F(GameTest, OneMoveClearsFromAndOverThenFillsTo)
{
    StartWithHoleEmpty(4);

    game.HoleClicked(11);
    EXPECT_EQ(game.ClickCount, 1);
    EXPECT_TRUE(view.pictures.empty()) << "the first click of a pair changes nothing on the board";
    game.HoleClicked(4);

    // The order is part of the check: from and over turn black before to turns red.
    const std::vector<Picture> road{{11, "/black.bmp"}, {7, "/black.bmp"}, {4, "/red.bmp"}};
    EXPECT_EQ(view.pictures, road);
    EXPECT_EQ(view.scores, std::vector<std::string>{" 13"});
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(game.Occupied[11], 0);
    EXPECT_EQ(game.Occupied[7], 0);
    EXPECT_EQ(game.Occupied[4], 1);
    EXPECT_EQ(game.ClickCount, 0);
    EXPECT_EQ(game.CurrentHole, 4);
    // Selection holds from in slot 1, to in slot 2 and the jumped hole in slot 3. ClickCount going
    // back to 0 is what ends the pair, not a wiping of these slots.
    EXPECT_EQ(game.Selection[1], 11);
    EXPECT_EQ(game.Selection[2], 4);
    EXPECT_EQ(game.Selection[3], 7) << "the jumped hole stays after the move";
    EXPECT_EQ(game.PegsLeft, 13);
    EXPECT_EQ(PegsOnBoard(), 13);
}

TEST_F(GameTest, PairNotInTheListIsRefusedAndTheBoardKept)
{
    StartWithHoleEmpty(1);
    const auto occupied = game.Occupied;

    // The same hole twice, two corners too far apart, and two neighbours in one row: none is a
    // jump over one peg. This refusal is spelled with a small "move"; the one for a listed jump
    // that the board forbids has a capital "Move", so the text tells which check failed.
    for (auto [from, to] : {std::pair{4, 4}, std::pair{11, 1}, std::pair{2, 3}}) {
        Jump(from, to);
        EXPECT_EQ(messages.shown, std::vector<std::string>{"Invalid move\r\n\r\nMove cancelled"}) << from << "->" << to;
        EXPECT_TRUE(view.pictures.empty());
        EXPECT_TRUE(view.scores.empty());
        EXPECT_EQ(game.Occupied, occupied);
        EXPECT_EQ(game.ClickCount, 0);
        EXPECT_EQ(game.MoveOk, 1);
        messages.shown.clear();
    }
}

TEST_F(GameTest, ListedJumpTheBoardDoesNotAllowIsRefusedAndTheBoardKept)
{
    // Hole 1 removed, then 4 over 2 into 1: holes 2 and 4 are empty.
    StartWithHoleEmpty(1);
    Jump(4, 1);
    view.Clear();
    const auto occupied = game.Occupied;

    struct Case {
        const char* what;
        int from, to;
    };
    // Each case breaks a different condition. 12 to 5 has pegs at 12 and 8, but 5 is still filled.
    // 7 to 2 starts on a peg and ends in an empty hole, but the hole between them, 4, was emptied
    // by the first jump.
    for (const Case& c :
         {Case{"from an empty hole", 4, 6}, Case{"onto a peg", 12, 5}, Case{"over an empty hole", 7, 2}}) {
        Jump(c.from, c.to);
        EXPECT_EQ(messages.shown, std::vector<std::string>{"Invalid Move\r\n\r\nMove Cancelled"}) << c.what;
        EXPECT_TRUE(view.pictures.empty()) << c.what;
        EXPECT_TRUE(view.scores.empty()) << c.what;
        EXPECT_EQ(game.Occupied, occupied) << c.what;
        EXPECT_EQ(game.ClickCount, 0) << c.what;
        // 14 after Start, less one for the jump that set the board up; a refusal takes nothing
        // off.
        EXPECT_EQ(game.PegsLeft, 13) << c.what;
        messages.shown.clear();
    }
}

TEST_F(GameTest, BoardOpenedBeforeStartRefusesEveryMove)
{
    game.BoardLoad();
    // Start was not pressed, so this click begins a pair and removes nothing. 1 to 4 is in the
    // list but fails because the load filled hole 4; 1 to 2 is not in the list at all.
    Jump(1, 4);
    Jump(1, 2);
    EXPECT_EQ(messages.shown,
              (std::vector<std::string>{"Invalid Move\r\n\r\nMove Cancelled", "Invalid move\r\n\r\nMove cancelled"}));
    EXPECT_TRUE(view.pictures.empty());
}

TEST_F(GameTest, CancelMoveDropsTheHalfChosenMove)
{
    StartWithHoleEmpty(5);
    game.HoleClicked(1);
    game.CancelMoveClicked();
    EXPECT_EQ(game.ClickCount, 0);
    EXPECT_EQ(game.MoveOk, 1);

    // Without the cancel this pair would be read as 1 to 14.
    Jump(14, 5);
    EXPECT_TRUE(messages.shown.empty());
    // 14 jumps over 9 into 5. Hole 1 is not among the pictures, so the dropped click left no trace
    // on the board.
    EXPECT_EQ(view.pictures, (std::vector<Picture>{{14, "/black.bmp"}, {9, "/black.bmp"}, {5, "/red.bmp"}}));
}

TEST_F(GameTest, CancelMoveBeforeTheFirstRemovalKeepsItArmed)
{
    game.BoardLoad();
    game.StartClicked();
    game.CancelMoveClicked();
    // Cancel resets the pair of clicks, not the pending removal. If it cleared StartPending too,
    // the click on 3 would begin a pair and no hole would ever be opened.
    EXPECT_EQ(game.StartPending, 1);
    view.Clear();
    game.HoleClicked(3);
    EXPECT_EQ(view.pictures, (std::vector<Picture>{{3, "/black.bmp"}}));
}

TEST_F(GameTest, StartInTheMiddleOfAGameResetsEverything)
{
    StartWithHoleEmpty(1);
    // 4 goes over 2 into 1, then 6 over 5 into the hole that 4 left. With the half move after
    // them, the board, the count and the selection all differ from their starting values.
    Jump(4, 1);
    Jump(6, 4);
    game.HoleClicked(1); // half a move
    view.Clear();

    game.StartClicked();

    EXPECT_EQ(view.pictures.size(), 15u);
    EXPECT_EQ(view.scores, std::vector<std::string>{" 14"});
    EXPECT_EQ(PegsOnBoard(), 15);
    EXPECT_EQ(game.StartPending, 1);
    EXPECT_EQ(game.ClickCount, 0);
    EXPECT_EQ(game.Selection, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(game.PegsLeft, 14);
}

TEST_F(GameTest, BoardLoadResetsBoardButKeepsThePlayState)
{
    game.BoardLoad();
    game.StartClicked();
    view.Clear();

    // The board closed and opened again before the first removal.
    game.BoardLoad();
    EXPECT_TRUE(view.pictures.empty()) << "the load does not repaint";
    EXPECT_TRUE(view.scores.empty());
    EXPECT_EQ(game.StartPending, 1);
    // The load counts a full board as 15, while Start counts 14. It leaves StartPending armed, so
    // the next click is still the removal.
    EXPECT_EQ(game.PegsLeft, 15);

    game.HoleClicked(5);
    Jump(12, 5);
    game.HoleClicked(14);
    const auto selection = game.Selection;
    game.BoardLoad();
    EXPECT_EQ(PegsOnBoard(), 15);
    EXPECT_EQ(game.PegsLeft, 15);
    EXPECT_EQ(game.ClickCount, 1);
    // The half move begun at 14 outlives the load: holes and count are reset, but ClickCount,
    // Selection and CurrentHole are not.
    EXPECT_EQ(game.Selection, selection);
    EXPECT_EQ(game.CurrentHole, 14);
}

TEST_F(GameTest, EachLoadReadsTheListAfreshAndForgetsDroppedRecords)
{
    // A line reads from, to, over, and records are stored from index 1 in file order, so the third
    // line lands in slot 3.
    folder.Write("mpeg.dat", "1,4,2\r\n4,1,2\r\n6,4,5\r\n");
    game.BoardLoad();
    EXPECT_EQ(game.JumpFrom[3], 6);

    folder.Write("mpeg.dat", "4,1,2\r\n");
    game.BoardLoad();
    EXPECT_EQ(game.JumpFrom[1], 4);
    // The shorter list has to zero the slots it does not fill, or records 2 and 3 of the longer
    // one would still be there.
    EXPECT_EQ(game.JumpFrom[2] + game.JumpTo[2] + game.JumpOver[2], 0);
    EXPECT_EQ(game.JumpFrom[3] + game.JumpTo[3] + game.JumpOver[3], 0);

    game.StartClicked();
    game.HoleClicked(4);
    Jump(6, 4);
    // With 4 removed, the board itself would allow 6 over 5 into 4, so the refusal can come only
    // from the list. The last message is taken because Start has shown its instructions before it.
    EXPECT_EQ(messages.shown.back(), "Invalid move\r\n\r\nMove cancelled") << "a dropped record still counts";
}

TEST_F(GameTest, EmptyListRefusesEveryMove)
{
    // An empty file loads without an error, unlike a missing one, and gives a list in which no
    // pair is found.
    folder.Write("mpeg.dat", "");
    StartWithHoleEmpty(1);
    Jump(4, 1);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"Invalid move\r\n\r\nMove cancelled"});
}

TEST_F(GameTest, FirstOfTwoRecordsWithTheSamePairWins)
{
    folder.Write("mpeg.dat", "4,1,3\r\n4,1,2\r\n");
    StartWithHoleEmpty(1);
    Jump(4, 1);
    // The jumped hole comes from the first record, 3 and not 2, so the order of lines in the file
    // matters.
    EXPECT_EQ(game.Selection[3], 3);
}

TEST_F(GameTest, BadListStopsTheLoad)
{
    // 17 lies beyond the 15 holes. A hole number out of range and a missing file both end the load
    // with the same exception type.
    folder.Write("mpeg.dat", "1,4,17\r\n");
    EXPECT_THROW(game.BoardLoad(), DataFileError);
    std::filesystem::remove(folder.Path() / "mpeg.dat");
    EXPECT_THROW(game.BoardLoad(), DataFileError);
}

TEST_F(GameTest, WholeGameDownToOnePegRatesTheLastFourJumps)
{
    game.BoardLoad();
    game.StartClicked();
    game.HoleClicked(1);
    messages.shown.clear();

    const std::map<int, std::string> ratings{{4, "          Fair Play               "},
                                             {3, "          Good Play               "},
                                             {2, "          Excellent Play          "},
                                             {1, "          Superior Play           "}};
    for (const auto& [from, to] : test::WinningGame) {
        const int before = game.PegsLeft;
        Jump(from, to);
        // Later jumps rely on the board this one leaves, so a refusal ends the test here and does
        // not set off a row of failures.
        ASSERT_EQ(game.PegsLeft, before - 1) << from << "->" << to << " was refused";
        ASSERT_EQ(view.scores.back(), ScoreText(game.PegsLeft));
        // No rating appears above four pegs. From 14 pegs the jumps go down one at a time, so each
        // of the four ratings comes up once, and the messages are cleared after every jump to show
        // it.
        if (ratings.count(game.PegsLeft)) {
            ASSERT_EQ(messages.shown, std::vector<std::string>{ratings.at(game.PegsLeft)});
            EXPECT_EQ(messages.shown[0].size(), 34u);
        } else {
            ASSERT_TRUE(messages.shown.empty()) << "a rating at " << game.PegsLeft << " pegs";
        }
        messages.shown.clear();
    }
    EXPECT_EQ(PegsOnBoard(), 1);
    EXPECT_EQ(game.Occupied[13], 1);
    EXPECT_EQ(view.scores.back(), " 1");
}

TEST(ScoreText, LeavesASignPosition)
{
    // A space stands where a minus sign would: 14 gives " 14" and -1 gives "-1", so both kinds
    // keep their digits in line.
    const std::pair<int, const char*> cases[] = {{15, " 15"}, {14, " 14"}, {1, " 1"}, {0, " 0"}, {-1, "-1"}};
    for (const auto& [pegs, text] : cases)
        EXPECT_EQ(ScoreText(pegs), text);
}

// Calls in orders the board never makes: the rules must never index outside
// Selection or Occupied. A debug build stops at the broken invariant; a
// release build ignores the call and leaves the game as it was.
struct OutOfOrder {
    const char* name;
    std::function<void(Module1&, test::RecordingMessages&)> call;
    // A std::function has no printable form, so gtest is given the name to show for a failing
    // case.
    friend void PrintTo(const OutOfOrder& c, std::ostream* out) { *out << c.name; }
};

class GameOutOfOrder : public GameTest, public testing::WithParamInterface<OutOfOrder> {};

TEST_P(GameOutOfOrder, NeverWritesOutsideTheBoard)
{
    StartWithHoleEmpty(1);
    // The copy is compared only in a release build; the cast to void keeps a debug build from
    // warning that it is unused.
    const Module1 before = game;
    (void)before;
    const auto call = [&] { GetParam().call(game, messages); };
    // In a debug build the call runs in a child process that must die, so this game is not
    // touched. With NDEBUG it runs right here, and the checks below look at what it left.
    EXPECT_DEBUG_DEATH(call(), "");
#ifdef NDEBUG
    EXPECT_EQ(game.Occupied, before.Occupied);
    EXPECT_EQ(game.PegsLeft, before.PegsLeft);
    // The handler is removed so that a later message does not replay the clicks, and ClickCount is
    // zeroed so that the next click begins a pair whatever the call left behind.
    messages.whileShown = nullptr;
    game.ClickCount = 0;
    Jump(4, 1);
    EXPECT_EQ(game.Occupied[1], 1) << "the game plays on afterwards";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Calls, GameOutOfOrder,
    testing::Values(
        // Clicks that arrive while "Invalid move" is up, as a screen reader's
        // press could: the pair is complete and being tried.
        OutOfOrder{"ClicksUnderTheRefusalMessage",
                   [](Module1& game, test::RecordingMessages& messages) {
                       // 6 to 6 is refused, and its message sets off 200 clicks while the pair is
                       // still complete. Selection has five slots, so counting on without a stop
                       // would soon run past its end.
                       messages.whileShown = [&] {
                           for (int k = 0; k < 200; ++k)
                               game.HoleClicked(k % 15 + 1);
                       };
                       game.HoleClicked(6);
                       game.HoleClicked(6);
                   }},
        OutOfOrder{"AHoleTheBoardDoesNotHave", [](Module1& game, test::RecordingMessages&) { game.HoleClicked(16); }},
        OutOfOrder{"ANegativeHole", [](Module1& game, test::RecordingMessages&) { game.HoleClicked(-3); }},
        OutOfOrder{"TryMoveOnGarbage",
                   [](Module1& game, test::RecordingMessages&) {
                       // Record 40 is made to match the pair 100 to 200, so a lookup would find it
                       // and hand on hole numbers far outside the board.
                       game.JumpFrom[40] = 100;
                       game.JumpTo[40] = 200;
                       game.JumpOver[40] = 300;
                       game.Selection[1] = 100;
                       game.Selection[2] = 200;
                       game.TryMove();
                   }},
        OutOfOrder{"RecordHoleFarOff",
                   [](Module1& game, test::RecordingMessages&) {
                       // Calls RecordHole directly, past whatever HoleClicked does with its
                       // argument first.
                       game.CurrentHole = 1000;
                       game.HoleState = 1;
                       game.RecordHole();
                   }}),
    [](const testing::TestParamInfo<OutOfOrder>& info) { return info.param.name; });

} // namespace
} // namespace vantrel
