#include "ui/program_style.h"

#include "ui/colours.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionMenuItem>

namespace vantrel {

namespace {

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
    auto kept = titleBarIcons_.constFind(int(icon));
    if (kept == titleBarIcons_.constEnd())
        kept = titleBarIcons_.insert(int(icon), QProxyStyle::standardIcon(icon, nullptr, widget));
    return *kept;
}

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

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    // The glyphs of an inactive bar are black whatever the scheme.
    if (control == CC_TitleBar && bar && !(bar->state & State_Active) &&
        ContrastRatio(Qt::black, bar->palette.color(QPalette::Window)) < MarkContrast) {
        QStyleOptionTitleBar readable(*bar);
        readable.palette.setColor(QPalette::Window, DesignDefault(QPalette::Window));
        readable.palette.setColor(QPalette::Text, DesignDefault(QPalette::Text));
        readable.palette.setColor(QPalette::WindowText, DesignDefault(QPalette::WindowText));
        QProxyStyle::drawComplexControl(control, &readable, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QColor ProgramStyle::ButtonEdge(const QStyleOption* option, const QWidget* widget) const
{
    const QColor ground = option->palette.color(QPalette::Window);
    const QString key = QStringLiteral("%1 %2x%3 %4")
                            .arg(option->palette.cacheKey())
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(int(option->state));
    if (auto known = buttonEdges_.constFind(key); known != buttonEdges_.constEnd())
        return *known;
    // The button as the base style draws it, on the ground around it; its
    // edge is the ring of pixels at its border.
    QImage drawn(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(ground);
    {
        QPainter onImage(&drawn);
        // A copy of the option as what it is: an option has no virtual
        // destructor, and a button's is larger than the plain one.
        QStyleOptionButton button;
        QStyleOption plain;
        QStyleOption* moved = &plain;
        if (const auto* given = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            button = *given;
            moved = &button;
        } else {
            plain = *option;
        }
        moved->rect = QRect(QPoint(), option->rect.size());
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, moved, &onImage, widget);
    }
    QColor strongest = ground;
    double best = 1.0;
    for (int x = 0; x < drawn.width(); ++x)
        for (int y = 0; y < drawn.height(); ++y) {
            if (x > 1 && y > 1 && x < drawn.width() - 2 && y < drawn.height() - 2)
                continue;
            const QColor pixel = drawn.pixelColor(x, y);
            if (const double ratio = ContrastRatio(pixel, ground); ratio > best) {
                best = ratio;
                strongest = pixel;
            }
        }
    const QColor edge = best >= MarkContrast ? QColor() : MarkColour(strongest, ground);
    buttonEdges_.insert(key, edge);
    return edge;
}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_PanelButtonCommand)
        return;
    const QColor edge = ButtonEdge(option, widget);
    if (!edge.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2.0, 2.0);
    painter->restore();
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Placed as the layout places it, drawn in the text's own direction.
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
