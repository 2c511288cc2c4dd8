#pragma once

#include "ui/basics/colours.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStyle>

class QStyleOption;
class QStyleOptionComplex;
class QStyleOptionSlider;
class QWidget;

namespace vantrel {

// What a style draws in colours of its own, measured as it draws it under
// the scheme of the moment: whether a title bar's caption and buttons, and a
// maximized child's buttons in the menu bar, stand out from their ground
// (4.5:1 for a text, 3:1 for a glyph), and the edge a scroll bar's thumb or
// a button needs to stand out by 3:1 from what it lies on. Each answer is
// kept for the colours, size and state it was measured in. base is the
// style that draws, whole the style the application has (the proxy over
// base), which draws a button's panel with its edge.
class Legibility {
public:
    bool Reads(const QStyle& base, const QStyle& whole, QStyle::ComplexControl control,
               const QStyleOptionComplex* option, const QWidget* widget) const;
    // None where the base style's own stands out.
    QColor ThumbEdge(const QStyle& base, const QStyleOptionSlider* bar, const QWidget* widget) const;
    QColor ButtonEdge(const QStyle& base, const QStyleOption* option, const QWidget* widget) const;

private:
    // The control as the base style draws it, in an image of its rectangle;
    // and drawn without one kind of its texts or glyphs.
    static QImage Drawn(const QStyle& base, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                        const QWidget* widget);
    enum class Marks { Caption, Buttons, Glyphs };
    static QImage DrawnWithout(const QStyle& base, const QStyle& whole, Marks marks, QStyle::ComplexControl control,
                               const QStyleOptionComplex* option, const QWidget* widget);

    mutable QHash<QByteArray, QColor> buttonEdges_;
    mutable QHash<QByteArray, bool> reads_;
    mutable QHash<QByteArray, QColor> thumbEdges_;
};

// The option in the design's colours, in the colour group it was in.
template <class Option> Option InDesignColours(const Option& option)
{
    Option shown(option);
    shown.palette = DesignPalette();
    shown.palette.setCurrentColorGroup(option.palette.currentColorGroup());
    return shown;
}

} // namespace vantrel
