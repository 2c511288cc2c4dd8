#pragma once

#include <QHash>
#include <QProxyStyle>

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
// Fusion draws the buttons of an inactive child window's title bar in black
// on the scheme's window colour: under a dark scheme they are not to be
// seen. There the inactive bar is drawn on the design's light ground, with
// black text, so that its buttons and caption read.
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

    mutable QHash<int, QIcon> titleBarIcons_;
    mutable QHash<QString, QColor> buttonEdges_;
};

} // namespace vantrel
