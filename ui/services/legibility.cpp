#include "ui/services/legibility.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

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

// What a drawing depends on, for a cache of what was measured of it: the
// colours of its palette themselves, in every group, and not the palette's
// cache key, which a palette of the same colours has anew for each widget it
// is set on (each board's buttons, each time it opens), so that a cache by it
// would grow by an entry each time.
class Key {
public:
    Key& operator<<(quint32 value)
    {
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    Key& operator<<(const QPalette& palette)
    {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                *this << palette.color(group, static_cast<QPalette::ColorRole>(role)).rgba();
        return *this << quint32(palette.currentColorGroup());
    }
    Key& operator<<(const QRect& rect) { return *this << quint32(rect.width()) << quint32(rect.height()); }
    Key& operator<<(const QString& text)
    {
        *this << quint32(text.size());
        bytes_.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
        return *this;
    }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

Key KeyOf(const QStyleOptionComplex& option)
{
    Key key;
    key << option.palette << option.rect << quint32(option.state) << quint32(option.subControls)
        << quint32(option.activeSubControls);
    return key;
}

} // namespace

QImage Legibility::Drawn(const QStyle& base, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                         const QWidget* widget)
{
    QImage drawn(option->rect.size(), QImage::Format_RGB32);
    drawn.fill(option->palette.color(QPalette::Window));
    QPainter onImage(&drawn);
    onImage.translate(-option->rect.topLeft());
    base.drawComplexControl(control, option, &onImage, widget);
    return drawn;
}

QImage Legibility::DrawnWithout(const QStyle& base, const QStyle& whole, Marks marks, QStyle::ComplexControl control,
                                const QStyleOptionComplex* option, const QWidget* widget)
{
    switch (marks) {
    case Marks::Caption:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            QStyleOptionTitleBar untitled(*bar);
            untitled.text.clear();
            return Drawn(base, control, &untitled, widget);
        }
        break;
    case Marks::Buttons:
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            QStyleOptionTitleBar bare(*bar);
            for (const QStyle::SubControl button : TitleBarButtons)
                bare.subControls &= ~button;
            return Drawn(base, control, &bare, widget);
        }
        break;
    case Marks::Glyphs: {
        // Each button as Qt's common style draws it, its panel with the
        // window's picture on it: here the panel alone.
        QImage panels(option->rect.size(), QImage::Format_RGB32);
        panels.fill(option->palette.color(QPalette::Window));
        QPainter onImage(&panels);
        onImage.translate(-option->rect.topLeft());
        for (const QStyle::SubControl button : MdiButtons) {
            if (!(option->subControls & button))
                continue;
            QStyleOptionButton panel;
            panel.QStyleOption::operator=(*option);
            panel.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised);
            panel.state |= (option->activeSubControls & button) && (option->state & QStyle::State_Sunken)
                               ? QStyle::State_Sunken
                               : QStyle::State_Raised;
            panel.rect = base.subControlRect(control, option, button, widget);
            whole.drawPrimitive(QStyle::PE_PanelButtonCommand, &panel, &onImage, widget);
        }
        return panels;
    }
    }
    return Drawn(base, control, option, widget);
}

bool Legibility::Reads(const QStyle& base, const QStyle& whole, QStyle::ComplexControl control,
                       const QStyleOptionComplex* option, const QWidget* widget) const
{
    if (option->rect.isEmpty())
        return true;
    Key measured = KeyOf(*option);
    measured << quint32(control);
    const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (bar)
        measured << quint32(bar->titleBarState) << quint32(bar->titleBarFlags) << bar->text;
    const QByteArray& key = measured.Bytes();
    if (auto known = reads_.constFind(key); known != reads_.constEnd())
        return *known;
    struct Mark {
        Marks kind;
        QRect place;
        double contrast;
    };
    std::vector<Mark> marks;
    const QPoint origin = option->rect.topLeft();
    const auto placeOf = [&](QStyle::SubControl part) {
        return base.subControlRect(control, option, part, widget).translated(-origin);
    };
    if (bar) {
        marks.push_back({Marks::Caption, placeOf(QStyle::SC_TitleBarLabel), TextContrast});
        for (const QStyle::SubControl button : TitleBarButtons)
            if ((bar->subControls & button) && !placeOf(button).isEmpty())
                marks.push_back({Marks::Buttons, GlyphPlace(placeOf(button)), MarkContrast});
    } else if (control == QStyle::CC_MdiControls) {
        for (const QStyle::SubControl button : MdiButtons)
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
    const QImage drawn = Drawn(base, control, option, widget);
    const QImage probe = Drawn(base, control, inDesign, widget);
    QHash<int, std::pair<QImage, QImage>> bare;
    bool reads = true;
    for (const Mark& mark : marks) {
        const QRect place = mark.place.intersected(drawn.rect());
        if (place.isEmpty())
            continue;
        auto without = bare.find(int(mark.kind));
        if (without == bare.end())
            without = bare.insert(int(mark.kind), {DrawnWithout(base, whole, mark.kind, control, option, widget),
                                                   DrawnWithout(base, whole, mark.kind, control, inDesign, widget)});
        std::vector<double> contrasts = ContrastsOf(drawn, without->first, probe, without->second, place);
        if (!contrasts.empty() && Reading(std::move(contrasts), mark.kind == Marks::Caption) < mark.contrast)
            reads = false;
    }
    reads_.insert(key, reads);
    return reads;
}

QColor Legibility::ThumbEdge(const QStyle& base, const QStyleOptionSlider* bar, const QWidget* widget) const
{
    if (bar->rect.isEmpty())
        return {};
    const QRect thumb = base.subControlRect(QStyle::CC_ScrollBar, bar, QStyle::SC_ScrollBarSlider, widget)
                            .translated(-bar->rect.topLeft());
    Key measured = KeyOf(*bar);
    measured << thumb;
    const QByteArray& key = measured.Bytes();
    if (auto known = thumbEdges_.constFind(key); known != thumbEdges_.constEnd())
        return *known;
    const QImage drawn = Drawn(base, QStyle::CC_ScrollBar, bar, widget);
    QStyleOptionSlider withoutThumb(*bar);
    withoutThumb.subControls &= ~QStyle::SC_ScrollBarSlider;
    const QRect place = thumb.intersected(drawn.rect());
    QColor edge;
    if (!place.isEmpty()) {
        // The groove where the thumb lies on it.
        const QColor groove = GroundIn(Drawn(base, QStyle::CC_ScrollBar, &withoutThumb, widget), place);
        const QColor strongest = StrongestOn(drawn, place, groove);
        if (ContrastRatio(strongest, groove) < MarkContrast)
            edge = MarkColour(strongest, groove);
    }
    thumbEdges_.insert(key, edge);
    return edge;
}

QColor Legibility::ButtonEdge(const QStyle& base, const QStyleOption* option, const QWidget* widget) const
{
    const QColor ground = option->palette.color(QPalette::Window);
    Key measured;
    measured << option->palette << option->rect << quint32(option->state);
    const QByteArray& key = measured.Bytes();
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
        base.drawPrimitive(QStyle::PE_PanelButtonCommand, moved, &onImage, widget);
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

} // namespace vantrel
