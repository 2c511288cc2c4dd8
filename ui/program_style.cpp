/*
 * Steps in on a few requests to the style and hands the rest to the base style as they came. The
 * two drawing overrides alter a copy of the option, since the caller's is const, and leave the
 * painting itself to the base. The hash of icons is the one thing remembered between calls.
 */
#include "ui/program_style.h"

#include "ui/colours.h"

#include <QStyleOption>
#include <QStyleOptionMenuItem>

namespace vantrel {

namespace {

// Bounds the hash in standardIcon: only these eight values pass, so it holds eight entries at
// most.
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

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Only icons asked for without a style option: one with an option may
    // depend on its palette or state.
    if (option || !IsTitleBarIcon(icon))
        return QProxyStyle::standardIcon(icon, option, widget);
    // The first request for an icon settles it for later ones, whichever widget they name: a
    // second SP_TitleBarCloseButton finds its entry and the base is not asked.
    auto kept = titleBarIcons_.constFind(int(icon));
    if (kept == titleBarIcons_.constEnd())
        kept = titleBarIcons_.insert(int(icon), QProxyStyle::standardIcon(icon, nullptr, widget));
    return *kept;
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // The cast gives null for a missing option or one of another type, so item is tested before
    // its state is read. Without focus on the bar, a selected item keeps the base's look.
    if (element == CE_MenuBarItem && item && widget && widget->hasFocus() && (item->state & State_Selected)) {
        QStyleOptionMenuItem shown(*item);
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    // The glyphs of an inactive bar are black whatever the scheme.
    if (control == CC_TitleBar && bar && !(bar->state & State_Active) &&
        ContrastRatio(Qt::black, bar->palette.color(QPalette::Window)) < MarkContrast) {
        // Ground and text change together, for every colour group: a light ground alone could
        // leave a dark scheme's light caption unreadable.
        QStyleOptionTitleBar readable(*bar);
        readable.palette.setColor(QPalette::Window, DesignDefault(QPalette::Window));
        readable.palette.setColor(QPalette::Text, DesignDefault(QPalette::Text));
        readable.palette.setColor(QPalette::WindowText, DesignDefault(QPalette::WindowText));
        QProxyStyle::drawComplexControl(control, &readable, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    // Answered before the base is asked, so a base that says 0 has no effect.
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace vantrel
