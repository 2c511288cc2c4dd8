/*
 * Rounds twips to the nearest whole logical pixel.
 */
#include "ui/basics/twips.h"

#include <cmath>

namespace vantrel {

int Pixels(int twips) { return static_cast<int>(std::lround(twips / double(TwipsPerPixel))); }

QRect TwipsRect(int left, int top, int width, int height)
{
    // Sizes round apart from positions: left 7 and width 7 both give 0, though 14 gives 1.
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

} // namespace vantrel
