#include "module1.h"

#include <cassert>
#include <utility>

namespace vantrel {

Module1::Module1(MessageService& messages, std::string programDirectory)
    : messages_(messages), programDirectory_(std::move(programDirectory))
{
}

void Module1::AttachBoard(BoardView* view) { board_ = view; }

void Module1::DetachBoard(const BoardView* view)
{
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
    std::string text = pegsLeft >= 0 ? " " : "";
    text += std::to_string(pegsLeft);
    return text;
}

void Module1::LoadJumpList()
{
    const std::string file = programDirectory_ + JumpListFile;
    const JumpList list = ReadJumpListFile(std::filesystem::path(std::u8string(file.begin(), file.end())));
    JumpFrom = list.From;
    JumpTo = list.To;
    JumpOver = list.Over;
}

void Module1::RecordHole()
{
    assert(CurrentHole >= 0 && CurrentHole <= 16);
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
    MoveOk = 1;
    FindJump();
    if (MoveOk == 0) {
        ClickCount = 0;
        MoveOk = 1;
        return;
    }
    if (Occupied[Selection[1]] == 0 || Occupied[Selection[2]] == 1 || Occupied[Selection[3]] == 0) {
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
    PegsLeft = 15;
    for (int k = FirstHole; k <= LastHole; ++k)
        Occupied[k] = 1;
}

void Module1::UpdateScore()
{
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
    PegsLeft = 15;
}

void Module1::HoleClicked(int n)
{
    assert(n >= FirstHole && n <= LastHole);
    CurrentHole = n;
    if (StartPending == 1) {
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

void Module1::CancelMoveClicked()
{
    ClickCount = 0;
    MoveOk = 1;
}

} // namespace vantrel
