#pragma once

#include <QHash>
#include <QImage>
#include <QProxyStyle>

class QStyleOptionSlider;

namespace vantrel {

// The platform's style, with the menu bar reached from the keyboard and the
// title bar icons it hands out kept.
//
// Alt pressed and released alone puts the keyboard on the menu bar, as on
// the platform the game was drawn for, under every style: some styles of
// Linux desktops leave it off, and a player without a mouse could then not
// open a single window. The item the keyboard is on is drawn as the one
// the mouse holds down, so that the player sees where it is: Fusion draws
// nothing for it otherwise.
//
// A style draws some texts and glyphs in colours of its own, whatever the
// scheme: Fusion writes an active title bar's caption and buttons in white
// on the scheme's highlight, an inactive bar's buttons in black on its
// window colour, and the buttons of a maximized child in the menu bar as
// grey pictures on the scheme's button colour. Under a scheme they were not
// made for they cannot be read (white on a high-contrast scheme's cyan, grey
// on a dark button). So each title bar and each set of a maximized child's
// buttons is measured as the base style draws it under the scheme: where a
// caption stands out from its ground by less than 4.5:1, or a glyph by less
// than 3:1, it is drawn in the design's colours, those of the default scheme
// it was drawn under, as the windows' own texts are (KeepReadable).
//
// A scroll bar's thumb is its one mark of where the view stands: where it
// stands out from the groove it lies on by less than 3:1 (Fusion's, a shade
// lighter than the groove, under every scheme), it is edged in a shade that
// does. A thumb that fills most of its groove was otherwise read the wrong
// way round, the short piece of groove beside it taken for the thumb.
//
// Under a high-contrast scheme the buttons and the window are of one colour,
// and the edge a style draws from them (Fusion's is the window's colour a
// little darker, black on black) gives a button no shape: where the style's
// own edge does not stand out from the ground by 3:1, the button is edged in
// a shade of it that does.
//
// The icons Qt's widgets ask for as they are made, without a style option
// (the menu bar's extension button's, a child window's system menu's), are
// made from the base style the first time they are drawn: most are never
// drawn, and made at once they would read pictures before the first window
// is drawn. Qt's Fusion style makes the icons of a child window's system
// menu anew for every child window; each new icon has a new cache key, so
// Qt's pixmap cache never finds the ones drawn before and fills up to its
// limit over a long session of opening and closing the board. Handing out
// the same title bar icons each time lets the cache find them.
//
// A button's caption keeps its own direction, as a label's does, under a
// layout from right to left (Qt's -reverse): Qt lays the caption out from
// the right, and "System Info..." read "...System Info". It keeps its place
// in the button.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    // The edge a button needs beside the base style's own, by what the base
    // style draws it from: none where the style's own stands out.
    QColor ButtonEdge(const QStyleOption* option, const QWidget* widget) const;
    // Whether the texts and glyphs the base style draws of the control read
    // on the grounds it draws them on, under the option's colours.
    bool Reads(ComplexControl control, const QStyleOptionComplex* option, const QWidget* widget) const;
    // The edge a scroll bar's thumb needs: none where the base style's thumb
    // stands out from its groove.
    QColor ThumbEdge(const QStyleOptionSlider* bar, const QWidget* widget) const;
    // The control as the base style draws it, in an image of its rectangle;
    // and drawn without one kind of its texts or glyphs.
    QImage Drawn(ComplexControl control, const QStyleOptionComplex* option, const QWidget* widget) const;
    enum class Marks { Caption, Buttons, Glyphs };
    QImage DrawnWithout(Marks marks, ComplexControl control, const QStyleOptionComplex* option,
                        const QWidget* widget) const;

    mutable QHash<int, QIcon> titleBarIcons_;
    mutable QHash<QString, QColor> buttonEdges_;
    mutable QHash<QString, bool> reads_;
    mutable QHash<QString, QColor> thumbEdges_;
};

} // namespace vantrel
