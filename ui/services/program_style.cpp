#include "ui/services/program_style.h"

#include "ui/basics/colours.h"
#include "ui/services/icon_when_drawn.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionMenuItem>

namespace vantrel {

namespace {

// The icons of a title bar, kept and handed out again.
bool IsTitleBarIcon(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
        return true;
    default:
        return false;
    }
}

} // namespace

// An icon asked for with a style option is about to be drawn; one asked for
// without (the menu bar's extension button's, a child window's system
// menu's) is made from the base style the first time it is drawn: most are
// never drawn, and made at once they would read pictures before the first
// window is drawn. The title bar's are kept: Qt's Fusion style makes the
// icons of a child window's system menu anew for every child window, each
// with a new cache key, so Qt's pixmap cache would never find the ones drawn
// before and fill up to its limit over a long session of opening and closing
// the board.
QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    if (!IsTitleBarIcon(icon))
        return QIcon(new IconWhenDrawn(baseStyle(), icon, widget));
    auto kept = titleBarIcons_.constFind(int(icon));
    if (kept == titleBarIcons_.constEnd())
        kept = titleBarIcons_.insert(int(icon), QIcon(new IconWhenDrawn(baseStyle(), icon, widget)));
    return *kept;
}

// The menu bar's item the keyboard is on is drawn as the one the mouse
// holds down, so that the player sees where it is: Fusion draws nothing for
// it otherwise.
void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && widget && widget->hasFocus() && (item->state & State_Selected)) {
        QStyleOptionMenuItem shown(*item);
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// A style draws some texts and glyphs in colours of its own, whatever the
// scheme: Fusion writes an active title bar's caption and buttons in white
// on the scheme's highlight, an inactive bar's buttons in black on its
// window colour, and the buttons of a maximized child in the menu bar as
// grey pictures on the scheme's button colour, which cannot be read under a
// scheme they were not made for (white on a high-contrast cyan, grey on a
// dark button). Where they do not read, the control is drawn in the
// design's colours, those of the default scheme, as the windows' own texts
// are (KeepReadable). A scroll bar's thumb is its one mark of where the view
// stands: where it does not stand out from its groove (Fusion's is a shade
// lighter, under every scheme), it is edged in a shade that does; a thumb
// that fills most of its groove was otherwise read the wrong way round.
void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        bar && control == CC_TitleBar && !legibility_.Reads(*baseStyle(), *this, control, bar, widget)) {
        const QStyleOptionTitleBar readable = InDesignColours(*bar);
        QProxyStyle::drawComplexControl(control, &readable, painter, widget);
        return;
    }
    if (control == CC_MdiControls && option && !legibility_.Reads(*baseStyle(), *this, control, option, widget)) {
        const QStyleOptionComplex readable = InDesignColours(*option);
        QProxyStyle::drawComplexControl(control, &readable, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* scrollBar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !scrollBar || !(scrollBar->subControls & SC_ScrollBarSlider))
        return;
    const QColor edge = legibility_.ThumbEdge(*baseStyle(), scrollBar, widget);
    if (!edge.isValid())
        return;
    painter->save();
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(subControlRect(CC_ScrollBar, scrollBar, SC_ScrollBarSlider, widget).adjusted(0, 0, -1, -1));
    painter->restore();
}

// Under a high-contrast scheme the buttons and the window are of one colour,
// and the edge a style draws from them (Fusion's is the window's colour a
// little darker, black on black) gives a button no shape: where the style's
// own edge does not stand out from the ground, the button is edged in a
// shade of it that does.
void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_PanelButtonCommand)
        return;
    const QColor edge = legibility_.ButtonEdge(*baseStyle(), option, widget);
    if (!edge.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    painter->restore();
}

// Alt pressed and released alone puts the keyboard on the menu bar, as on
// the platform the game was drawn for, under every style: some styles of
// Linux desktops leave it off, and a player without a mouse could then not
// open a single window.
int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// A caption keeps its own direction, as a label's does, under a layout from
// right to left (Qt's -reverse): Qt lays it out from the right, and "System
// Info..." read "...System Info". It is placed as the layout places it and
// drawn in the text's own direction.
void ProgramStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                                const QString& text, QPalette::ColorRole textRole) const
{
    const Qt::LayoutDirection layout = painter->layoutDirection();
    const Qt::LayoutDirection own = text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    if (layout == own || layout == Qt::LayoutDirectionAuto) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    const int placed = int(QStyle::visualAlignment(layout, Qt::Alignment(QFlag(flags))));
    painter->setLayoutDirection(own);
    QProxyStyle::drawItemText(painter, rect, placed, palette, enabled, text, textRole);
    painter->setLayoutDirection(layout);
}

} // namespace vantrel
