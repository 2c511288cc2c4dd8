#pragma once

#include <string>

namespace vantrel {

// What the rules draw on the board on screen as a move changes it: a hole's
// picture and the score. The board window implements it; image is
// "/red.bmp" or "/black.bmp", to be appended to the program directory and
// read from disk at every call. What the board tells a screen reader (the
// pegs, the chosen hole) it reads from the rules themselves, after the move.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual void SetHolePicture(int n, const std::string& image) = 0;
    virtual void SetScoreCaption(const std::string& text) = 0;
};

} // namespace vantrel
