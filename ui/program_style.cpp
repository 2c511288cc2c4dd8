#include "ui/program_style.h"

#include "ui/colours.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QStyleOptionMenuItem>

#include <optional>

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

// An icon of the base style, made the first time it is drawn or looked at.
// Qt's widgets ask for some of theirs as they are made, long before they
// show them if ever (the menu bar its extension button's, a child window
// its system menu's), and Qt's own icons read their pictures through the
// image plugins: made at once, they would load Qt's lists of those plugins
// before the first window is drawn. Asked for later, it is asked for as it
// was: the same icon of the same style, for the widget if it is still there.
class IconWhenDrawn : public QIconEngine {
public:
    IconWhenDrawn(const QStyle* base, QStyle::StandardPixmap which, const QWidget* widget)
        : base_(base), which_(which), widget_(widget)
    {
    }

    QIconEngine* clone() const override { return new IconWhenDrawn(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    // At a device pixel ratio of 1, QIcon::pixmap asks its engine for a
    // pixmap of the size it was asked for.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Made().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Since Qt 6.8 QIcon::pixmap hands its engine the size it was asked
        // for, in device independent pixels, at every ratio.
        return Made().pixmap(size, scale, mode, state);
#else
        // Before, only above a ratio of 1, and the size in device pixels:
        // the size it was asked for times the ratio, which the division
        // gives back exactly.
        if (scale > 1.0)
            return Made().pixmap(size / scale, scale, mode, state);
        return pixmap(size, mode, state);
#endif
    }

    // Above a device pixel ratio of 1 QIcon::actualSize asks its engine in
    // device pixels, and would ask the made icon's so once more: there the
    // answer is the size of the pixmap the made icon gives, which is what
    // its engine says once it has read its picture.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (qGuiApp->devicePixelRatio() > 1.0)
            return pixmap(size, mode, state).size();
        return Made().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Made().availableSizes(mode, state);
    }

    QString iconName() override { return Made().name(); }

    bool isNull() override { return Made().isNull(); }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        Made().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Made().addFile(fileName, size, mode, state);
    }

private:
    QIcon& Made()
    {
        if (!made_) {
            // A style replaced by another is deleted: an icon first drawn
            // after that is the style in use's.
            const QStyle* style = base_ ? base_.data() : QApplication::style();
            made_ = style->standardIcon(which_, nullptr, widget_);
        }
        return *made_;
    }

    QPointer<const QStyle> base_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    std::optional<QIcon> made_;
};

} // namespace

// An icon asked for with a style option is about to be drawn; one asked for
// without is made when it is drawn, and the title bar's are kept.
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
    // Answered before the base is asked, so a base that says 0 has no effect.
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
