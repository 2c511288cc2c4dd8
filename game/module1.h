#pragma once

#include "game/board_view.h"
#include "game/jump_list.h"
#include "game/message_service.h"

#include <array>
#include <string>

namespace vantrel {

class ProgramFolder;

// The game: the board state, the player's clicks, the jump rules, the score
// and the ratings. One object lives for the whole run, created before any
// window and outliving them all. Procedures take no parameters: a caller sets
// the operand member (CurrentHole, HoleState) and calls, and results come
// back in members (MoveOk, Selection).
class Module1 {
public:
    Module1(MessageService& messages, const ProgramFolder& folder);

    // The board window attaches itself while it is open.
    void AttachBoard(BoardView* view);
    void DetachBoard(const BoardView* view);

    // Event entry points of the board window.
    void BoardLoad();
    void HoleClicked(int n);
    void StartClicked();
    void CancelMoveClicked();

    // Procedures.
    void LoadJumpList();
    void RecordHole();
    void ClearHole();
    void FillHole();
    void FindJump();
    void TryMove();
    void ResetBoard();
    void UpdateScore();

    // What the board asks of the rules, and may not change.
    // The first hole of a move being made: chosen by the first click of a
    // pair and until the second, which ends it whatever the move comes to;
    // 0 while there is none.
    int ChosenHole() const;
    bool HoldsPeg(int n) const;
    // Between Start and the peg it has the player remove.
    bool AwaitsFirstRemoval() const { return StartPending == 1; }

    int StartPending = 0;
    int ClickCount = 0;
    // Slot 1 the chosen from-hole, 2 the to-hole, 3 the jumped hole; slots 0
    // and 4 are there as the game has always had them and are never used.
    std::array<int, 5> Selection{};
    int CurrentHole = 0;
    int HoleState = 0;
    // Slot n for hole n; slots 0 and HoleCount + 1 stand at either end, as the
    // game has always had them, and are never meant to be used.
    std::array<int, HoleCount + 2> Occupied{};
    int PegsLeft = 0;
    int MoveOk = 0;
    std::array<int, MaxJumps + 1> JumpFrom{};
    std::array<int, MaxJumps + 1> JumpTo{};
    std::array<int, MaxJumps + 1> JumpOver{};

    static constexpr const char* PegImage = "/red.bmp";
    static constexpr const char* EmptyImage = "/black.bmp";

    static constexpr const char* NotListedMessage = "Invalid move\r\n\r\nMove cancelled";
    static constexpr const char* NotAllowedMessage = "Invalid Move\r\n\r\nMove Cancelled";
    static constexpr const char* StartMessage = "To Start click the Start button\r\n\r\n"
                                                "Remove a peg by clicking on a red peg\r\n\r\n"
                                                "Jump from a red peg (Click) to a black hole (Click), over a red peg ";
    static constexpr const char* SuperiorMessage = "          Superior Play           ";
    static constexpr const char* ExcellentMessage = "          Excellent Play          ";
    static constexpr const char* GoodMessage = "          Good Play               ";
    static constexpr const char* FairMessage = "          Fair Play               ";

private:
    void PaintCurrentHole(const char* image);
    // Every hole number used as an index passes here first.
    static bool IsSlot(int index);
    BoardView& Board();

    MessageService& messages_;
    const ProgramFolder& folder_;
    BoardView* board_ = nullptr;
};

// The score as the label shows it: a sign position, blank for 0 and above.
std::string ScoreText(int pegsLeft);

} // namespace vantrel
