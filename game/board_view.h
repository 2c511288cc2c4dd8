#pragma once

#include <string>

namespace vantrel {

// The only way the rules reach the board on screen. The board window
// implements it; image is "/red.bmp" or "/black.bmp", to be appended to the
// program directory and read from disk at every call.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual void SetHolePicture(int n, const std::string& image) = 0;
    virtual void SetScoreCaption(const std::string& text) = 0;
};

} // namespace vantrel
