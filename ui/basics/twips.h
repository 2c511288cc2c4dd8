#pragma once

#include <QRect>

namespace vantrel {

// Window layouts are drawn in twips; 15 twips make one logical pixel, and
// Qt scales logical pixels for high-DPI screens itself.
inline constexpr int TwipsPerPixel = 15;

int Pixels(int twips);
QRect TwipsRect(int left, int top, int width, int height);

} // namespace vantrel
