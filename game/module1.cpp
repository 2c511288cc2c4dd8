/*
 * Plays the peg game: it turns hole clicks into moves, checks them against the jump list and the
 * pegs, and keeps the score. The steps hand their data on through members, so CurrentHole and
 * Selection must be set before the procedures that use them. BoardLoad fills the jump tables, and
 * a view must be attached before anything paints. StartClicked sets up a game, whose first click
 * removes a peg; after that, clicks work in pairs and the second runs TryMove.
 */
#include "game/module1.h"

#include <cassert>
#include <utility>

namespace vantrel {

Module1::Module1(MessageService& messages, const ProgramFolder& folder) : messages_(messages), folder_(folder) {}

void Module1::AttachBoard(BoardView* view) { board_ = view; }

void Module1::DetachBoard(const BoardView* view)
{
    // A view that is not the current one changes nothing, so a late detach cannot cut off its
    // successor.
    if (board_ == view)
        board_ = nullptr;
}

BoardView& Module1::Board()
{
    assert(board_ && "the rules paint only while the board window is open");
    return *board_;
}

std::string ScoreText(int pegsLeft)
{
    // The minus sign takes the place of the blank: 7 gives " 7", -1 gives "-1".
    std::string text = pegsLeft >= 0 ? " " : "";
    text += std::to_string(pegsLeft);
    return text;
}

void Module1::LoadJumpList()
{
    // Parsed in full before any table is assigned, so a list that throws leaves the old tables as
    // they were.
    const JumpList list = ReadJumpListFile(folder_);
    JumpFrom = list.from;
    JumpTo = list.to;
    JumpOver = list.over;
}

// The jump list holds only hole numbers and the board passes only its own,
// so an index outside Occupied is a fault of ours: it stops a debug build,
// and a release build leaves the table alone rather than write past it.
bool Module1::IsSlot(int index)
{
    const bool inside = index >= 0 && index < static_cast<int>(std::tuple_size_v<decltype(Occupied)>);
    assert(inside && "a hole number outside the board");
    return inside;
}

void Module1::RecordHole()
{
    if (IsSlot(CurrentHole))
        Occupied[CurrentHole] = HoleState == 1 ? 1 : 0;
}

void Module1::PaintCurrentHole(const char* image)
{
    if (CurrentHole >= FirstHole && CurrentHole <= LastHole)
        Board().SetHolePicture(CurrentHole, image);
}

void Module1::ClearHole()
{
    PaintCurrentHole(EmptyImage);
    HoleState = 0;
    RecordHole();
}

void Module1::FillHole()
{
    PaintCurrentHole(PegImage);
    HoleState = 1;
    RecordHole();
}

void Module1::FindJump()
{
    // The first matching record wins if a pair is listed twice. Unused slots hold 0 and cannot
    // match a hole number.
    for (int i = 1; i <= MaxJumps; ++i) {
        if (JumpFrom[i] == Selection[1] && JumpTo[i] == Selection[2]) {
            Selection[3] = JumpOver[i];
            return;
        }
    }
    messages_.ShowMessage(NotListedMessage);
    MoveOk = 0;
}

void Module1::TryMove()
{
    // Set first because FindJump only ever lowers it; a found jump leaves it at 1 and the jumped
    // hole in Selection[3].
    MoveOk = 1;
    FindJump();
    if (MoveOk == 0) {
        ClickCount = 0;
        MoveOk = 1;
        return;
    }
    if (!IsSlot(Selection[1]) || !IsSlot(Selection[2]) || !IsSlot(Selection[3])) {
        ClickCount = 0;
        return;
    }
    // With 4, 1, 2 as from, to and over, holes 4 and 2 must hold pegs and 1 must be empty.
    if (Occupied[Selection[1]] == 0 || Occupied[Selection[2]] == 1 || Occupied[Selection[3]] == 0) {
        // ClickCount is still 2 while the message is up, which is how HoleClicked knows to ignore
        // a click arriving then.
        messages_.ShowMessage(NotAllowedMessage);
        ClickCount = 0;
        return;
    }
    CurrentHole = Selection[1];
    ClearHole();
    Occupied[CurrentHole] = 0;

    CurrentHole = Selection[3];
    Occupied[CurrentHole] = 0;
    ClearHole();

    CurrentHole = Selection[2];
    FillHole();
    Occupied[CurrentHole] = 1;

    ClickCount = 0;
    // Two pegs left their holes and one was put down, so a move costs exactly one peg.
    UpdateScore();
}

void Module1::ResetBoard()
{
    StartPending = 0;
    for (int k = FirstHole; k <= LastHole; ++k)
        Board().SetHolePicture(k, PegImage);
    StartPending = 1;
    Selection[1] = Selection[2] = Selection[3] = 0;
    ClickCount = 0;
    PegsLeft = HoleCount;
    for (int k = FirstHole; k <= LastHole; ++k)
        Occupied[k] = 1;
}

void Module1::UpdateScore()
{
    // Ratings follow the count, not the end of the game: a player who gets down to 2 has already
    // seen the messages for 4 and 3.
    PegsLeft = PegsLeft - 1;
    Board().SetScoreCaption(ScoreText(PegsLeft));
    if (PegsLeft == 1)
        messages_.ShowMessage(SuperiorMessage);
    if (PegsLeft == 2)
        messages_.ShowMessage(ExcellentMessage);
    if (PegsLeft == 3)
        messages_.ShowMessage(GoodMessage);
    if (PegsLeft == 4)
        messages_.ShowMessage(FairMessage);
}

void Module1::BoardLoad()
{
    LoadJumpList();
    for (int k = FirstHole; k <= LastHole; ++k)
        Occupied[k] = 1;
    PegsLeft = HoleCount;
}

void Module1::HoleClicked(int n)
{
    const bool hole = n >= FirstHole && n <= LastHole;
    assert(hole && "a click on a hole the board does not have");
    // A pair is complete at the second click and tried at once, so a click
    // that finds one already complete arrived while the move was being tried
    // (under its message): it would write past the end of Selection.
    const bool betweenMoves = ClickCount == 0 || ClickCount == 1;
    assert(betweenMoves && "a hole click arrived while a move was being tried");
    if (!hole || !betweenMoves)
        return;
    CurrentHole = n;
    if (StartPending == 1) {
        // This peg is not counted here: StartClicked already took it off the score through
        // UpdateScore.
        ClearHole();
        StartPending = 0;
        return;
    }
    ClickCount = ClickCount + 1;
    Selection[ClickCount] = n;
    if (ClickCount == 2)
        TryMove();
}

void Module1::StartClicked()
{
    messages_.ShowMessage(StartMessage);
    ResetBoard();
    UpdateScore();
}

int Module1::ChosenHole() const { return StartPending == 0 && ClickCount == 1 ? Selection[1] : 0; }

bool Module1::HoldsPeg(int n) const { return IsSlot(n) && Occupied[n] == 1; }

void Module1::CancelMoveClicked()
{
    // Selection keeps its old value, but ChosenHole reports 0 once the count is 0. StartPending is
    // untouched, so a first peg still to be removed stays due.
    ClickCount = 0;
    MoveOk = 1;
}

} // namespace vantrel
