#include "ui/services/program_style.h"

#include "ui/basics/colours.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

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

// The buttons that can stand on a title bar.
constexpr QStyle::SubControl TitleBarButtons[] = {QStyle::SC_TitleBarMinButton,        QStyle::SC_TitleBarMaxButton,
                                                  QStyle::SC_TitleBarCloseButton,      QStyle::SC_TitleBarNormalButton,
                                                  QStyle::SC_TitleBarShadeButton,      QStyle::SC_TitleBarUnshadeButton,
                                                  QStyle::SC_TitleBarContextHelpButton};
constexpr QStyle::SubControl MdiButtons[] = {QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton,
                                             QStyle::SC_MdiCloseButton};

// The colour most of the place has, its ground.
QColor GroundIn(const QImage& image, const QRect& place)
{
    QHash<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    for (auto count = counts.constBegin(); count != counts.constEnd(); ++count)
        if (count.value() > most || (count.value() == most && count.key() < ground)) {
            ground = count.key();
            most = count.value();
        }
    return QColor::fromRgb(ground);
}

// Of the place's colours, the one that stands out most from ground.
QColor StrongestOn(const QImage& image, const QRect& place, const QColor& ground)
{
    QColor strongest = ground;
    double best = 1.0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y));
            if (const double ratio = ContrastRatio(pixel, ground); ratio > best) {
                best = ratio;
                strongest = pixel;
            }
        }
    return strongest;
}

// The contrasts of the colours the style drew a text or a glyph in with what
// lies under them, drawn without it (bare). The style's own colours can be
// those of the ground (black glyphs on a black bar), so where it draws is
// found under the design's colours, which it was made to be seen in: the
// pixels where probe shows more than probeBare. None where it draws nothing.
std::vector<double> ContrastsOf(const QImage& drawn, const QImage& bare, const QImage& probe, const QImage& probeBare,
                                const QRect& place)
{
    std::vector<double> contrasts;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (probe.pixel(x, y) != probeBare.pixel(x, y))
                contrasts.push_back(
                    ContrastRatio(QColor::fromRgb(drawn.pixel(x, y)), QColor::fromRgb(bare.pixel(x, y))));
    return contrasts;
}

// A text reads by the colour of it that stands out most, its outline (a
// caption's shadow) as well as its strokes; a glyph by what most of it
// reaches: a few light pixels at its
// corners do not give a grey glyph on a grey button its shape.
double Reading(std::vector<double> contrasts, bool text)
{
    if (text)
        return *std::max_element(contrasts.begin(), contrasts.end());
    const auto middle = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 2);
    std::nth_element(contrasts.begin(), middle, contrasts.end());
    return *middle;
}

// A button's glyph, clear of its edge: the edge is the button's shape, kept
// apart from its ground by the style and by ButtonEdge, not its glyph.
QRect GlyphPlace(const QRect& button)
{
    const int margin = std::max(1, std::min(button.width(), button.height()) / 5);
    return button.adjusted(margin, margin, -margin, -margin);
}

// What a drawing in option's colours depends on, for a cache of what was
// measured of it.
QString KeyOf(const QStyleOptionComplex& option)
{
    return QStringLiteral("%1 %2 %3x%4 %5 %6 %7")
        .arg(option.palette.cacheKey())
        .arg(int(option.palette.currentColorGroup()))
        .arg(option.rect.width())
        .arg(option.rect.height())
        .arg(int(option.state))
        .arg(int(option.subControls))
        .arg(int(option.activeSubControls));
}

// The option in the design's colours, in the colour group it was in.
template <class Option> Option InDesignColours(const Option& option)
{
    Option shown(option);
    shown.palette = DesignPalette();
    shown.palette.setCurrentColorGroup(option.palette.currentColorGroup());
    return shown;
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
    if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        bar && control == CC_TitleBar && !Reads(control, bar, widget)) {
        const QStyleOptionTitleBar readable = InDesignColours(*bar);
        QProxyStyle::drawComplexControl(control, &readable, painter, widget);
        return;
    }
    if (control == CC_MdiControls && option && !Reads(control, option, widget)) {
        const QStyleOptionComplex readable = InDesignColours(*option);
        QProxyStyle::drawComplexControl(control, &readable, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* scrollBar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !scrollBar || !(scrollBar->subControls & SC_ScrollBarSlider))
        return;
    const QColor edge = ThumbEdge(scrollBar, widget);
    if (!edge.isValid())
        return;
    painter->save();
    painter->setPen(edge);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(subControlRect(CC_ScrollBar, scrollBar, SC_ScrollBarSlider, widget).adjusted(0, 0, -1, -1));
    painter->restore();
}

QImage ProgramStyle::Drawn(ComplexControl control, const QStyleOptionComplex* option, const QWidget* widget) const
{
    QImage drawn(option->rect.size(), QImage::Format_RGB32);
    drawn.fill(option->palette.color(QPalette::Window));
    QPainter onImage(&drawn);
    onImage.translate(-option->rect.topLeft());
    QProxyStyle::drawComplexControl(control, option, &onImage, widget);
    return drawn;
}

QImage ProgramStyle::DrawnWithout(Marks marks, ComplexControl control, const QStyleOptionComplex* option,
                                  const QWidget* widget) const
{
    switch (marks) {
    case Marks::Caption:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            QStyleOptionTitleBar untitled(*bar);
            untitled.text.clear();
            return Drawn(control, &untitled, widget);
        }
        break;
    case Marks::Buttons:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            QStyleOptionTitleBar bare(*bar);
            for (const SubControl button : TitleBarButtons)
                bare.subControls &= ~button;
            return Drawn(control, &bare, widget);
        }
        break;
    case Marks::Glyphs: {
        // Each button as Qt's common style draws it, its panel with the
        // window's picture on it: here the panel alone.
        QImage panels(option->rect.size(), QImage::Format_RGB32);
        panels.fill(option->palette.color(QPalette::Window));
        QPainter onImage(&panels);
        onImage.translate(-option->rect.topLeft());
        for (const SubControl button : MdiButtons) {
            if (!(option->subControls & button))
                continue;
            QStyleOptionButton panel;
            panel.QStyleOption::operator=(*option);
            panel.state &= ~(State_MouseOver | State_Sunken | State_Raised);
            panel.state |=
                (option->activeSubControls & button) && (option->state & State_Sunken) ? State_Sunken : State_Raised;
            panel.rect = subControlRect(control, option, button, widget);
            proxy()->drawPrimitive(PE_PanelButtonCommand, &panel, &onImage, widget);
        }
        return panels;
    }
    }
    return Drawn(control, option, widget);
}

bool ProgramStyle::Reads(ComplexControl control, const QStyleOptionComplex* option, const QWidget* widget) const
{
    if (option->rect.isEmpty())
        return true;
    QString key = QStringLiteral("%1 %2").arg(int(control)).arg(KeyOf(*option));
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (bar)
        key += QStringLiteral(" %1 %2 %3").arg(bar->titleBarState).arg(int(bar->titleBarFlags)).arg(bar->text);
    if (auto known = reads_.constFind(key); known != reads_.constEnd())
        return *known;
    struct Mark {
        Marks kind;
        QRect place;
        double contrast;
    };
    std::vector<Mark> marks;
    const QPoint origin = option->rect.topLeft();
    const auto placeOf = [&](SubControl part) {
        return subControlRect(control, option, part, widget).translated(-origin);
    };
    if (bar) {
        marks.push_back({Marks::Caption, placeOf(SC_TitleBarLabel), TextContrast});
        for (const SubControl button : TitleBarButtons)
            if ((bar->subControls & button) && !placeOf(button).isEmpty())
                marks.push_back({Marks::Buttons, GlyphPlace(placeOf(button)), MarkContrast});
    } else if (control == CC_MdiControls) {
        for (const SubControl button : MdiButtons)
            if ((option->subControls & button) && !placeOf(button).isEmpty())
                marks.push_back({Marks::Glyphs, GlyphPlace(placeOf(button)), MarkContrast});
    }
    // The option as given and in the design's colours, kept in a copy of
    // its own kind.
    QStyleOptionTitleBar barInDesign;
    QStyleOptionComplex complexInDesign;
    const QStyleOptionComplex* inDesign = &complexInDesign;
    if (bar) {
        barInDesign = InDesignColours(*bar);
        inDesign = &barInDesign;
    } else {
        complexInDesign = InDesignColours(*option);
    }
    const QImage drawn = Drawn(control, option, widget);
    const QImage probe = Drawn(control, inDesign, widget);
    QHash<int, std::pair<QImage, QImage>> bare;
    bool reads = true;
    for (const Mark& mark : marks) {
        const QRect place = mark.place.intersected(drawn.rect());
        if (place.isEmpty())
            continue;
        auto without = bare.find(int(mark.kind));
        if (without == bare.end())
            without = bare.insert(int(mark.kind), {DrawnWithout(mark.kind, control, option, widget),
                                                   DrawnWithout(mark.kind, control, inDesign, widget)});
        std::vector<double> contrasts = ContrastsOf(drawn, without->first, probe, without->second, place);
        if (!contrasts.empty() && Reading(std::move(contrasts), mark.kind == Marks::Caption) < mark.contrast)
            reads = false;
    }
    reads_.insert(key, reads);
    return reads;
}

QColor ProgramStyle::ThumbEdge(const QStyleOptionSlider* bar, const QWidget* widget) const
{
    if (bar->rect.isEmpty())
        return {};
    const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget).translated(-bar->rect.topLeft());
    const QString key = QStringLiteral("%1 %2x%3").arg(KeyOf(*bar)).arg(thumb.width()).arg(thumb.height());
    if (auto known = thumbEdges_.constFind(key); known != thumbEdges_.constEnd())
        return *known;
    const QImage drawn = Drawn(CC_ScrollBar, bar, widget);
    QStyleOptionSlider withoutThumb(*bar);
    withoutThumb.subControls &= ~SC_ScrollBarSlider;
    const QRect place = thumb.intersected(drawn.rect());
    QColor edge;
    if (!place.isEmpty()) {
        // The groove where the thumb lies on it.
        const QColor groove = GroundIn(Drawn(CC_ScrollBar, &withoutThumb, widget), place);
        const QColor strongest = StrongestOn(drawn, place, groove);
        if (ContrastRatio(strongest, groove) < MarkContrast)
            edge = MarkColour(strongest, groove);
    }
    thumbEdges_.insert(key, edge);
    return edge;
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
