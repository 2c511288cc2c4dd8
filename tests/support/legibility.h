#pragma once

#include "ui/basics/colours.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstddef>
#include <vector>

// How the texts and glyphs a style draws read, measured on what it drew: a
// text by the colour of it that stands out most, a glyph by what most of it
// reaches.
namespace vantrel::test {

// The colour most of the row has, within left and right: a bar's ground,
// shaded from top to bottom, is one colour along each row.
inline QColor RowGround(const QImage& drawn, int y, int left, int right)
{
    QHash<QRgb, int> counts;
    for (int x = left; x <= right; ++x)
        ++counts[drawn.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto count = counts.constBegin(); count != counts.constEnd(); ++count)
        if (count.value() > most) {
            ground = count.key();
            most = count.value();
        }
    return QColor::fromRgb(ground);
}

// A text in the place, on a ground shaded from top to bottom: its strongest
// contrast with the colour most of its row has across the whole width
// given, from ground left to ground right.
inline double TextContrastIn(const QImage& drawn, const QRect& place, int groundLeft, int groundRight)
{
    double best = 1.0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        const QColor ground = RowGround(drawn, y, groundLeft, groundRight);
        for (int x = place.left(); x <= place.right(); ++x)
            best = std::max(best, ContrastRatio(drawn.pixelColor(x, y), ground));
    }
    return best;
}

// A glyph on a button: the contrast most of it reaches (the median) with the
// button under it, the colour at the start of its row inside the button's
// edge. The glyph is what differs from that in the button's middle, clear
// of its edge; a glyph in the button's own colour is not there at all.
inline double GlyphContrast(const QImage& drawn, const QRect& button)
{
    const QRect middle = button.adjusted(4, 4, -4, -4);
    std::vector<double> glyph;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        const QColor ground = drawn.pixelColor(button.left() + 2, y);
        for (int x = middle.left(); x <= middle.right(); ++x)
            if (const double ratio = ContrastRatio(drawn.pixelColor(x, y), ground); ratio > 1.05)
                glyph.push_back(ratio);
    }
    if (glyph.empty())
        return 1.0;
    const auto median = glyph.begin() + static_cast<std::ptrdiff_t>(glyph.size() / 2);
    std::nth_element(glyph.begin(), median, glyph.end());
    return *median;
}

} // namespace vantrel::test
