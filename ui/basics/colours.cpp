#include "ui/basics/colours.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace vantrel {

namespace {

// What the design says of a widget's colours, kept on the widget itself (a
// property of it, as Qt keeps a program's own values on an object), so that
// each change of scheme starts again from the design and not from the
// colours the last one left.
struct DesignedColours {
    std::optional<QColor> fixedText;
    std::optional<QColor> fixedGround;
    std::optional<QPalette::ColorRole> systemGround;
    // Whether the label painted its own ground before the rule had it do so.
    std::optional<bool> designedFill;
    // A window given the design's colours as a whole, and its own before.
    std::optional<QPalette> paletteBeforeDesign;
    bool fillBeforeDesign = false;
};

constexpr const char* DesignedColoursProperty = "vantrelDesignedColours";

std::optional<DesignedColours> DesignOf(const QWidget* widget)
{
    const QVariant kept = widget->property(DesignedColoursProperty);
    if (!kept.isValid())
        return std::nullopt;
    return kept.value<DesignedColours>();
}

void KeepDesign(QWidget* widget, const DesignedColours& design)
{
    widget->setProperty(DesignedColoursProperty, QVariant::fromValue(design));
}

// Changes what the design says of the widget's colours.
template <class Change> void ChangeDesign(QWidget* widget, Change change)
{
    DesignedColours design = DesignOf(widget).value_or(DesignedColours{});
    change(design);
    KeepDesign(widget, design);
}

double Luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// The system's colour for the role, as the widget would have it with nothing
// of ours set on it.
QColor SystemColour(const QWidget* widget, QPalette::ColorRole role)
{
    return QApplication::palette(widget).color(role);
}

struct Ground {
    QColor colour;
    bool fixed = false;
    QPalette::ColorRole role = QPalette::Window;
};

// What the label's text is drawn on: the nearest of it and its ancestors that
// paints a ground of its own.
Ground GroundOf(const QWidget* label)
{
    for (const QWidget* widget = label; widget; widget = widget->parentWidget()) {
        const std::optional<DesignedColours> design = DesignOf(widget);
        if (design && design->fixedGround)
            return {*design->fixedGround, true};
        if (design && design->systemGround) {
            const QPalette::ColorRole role = *design->systemGround;
            return {SystemColour(widget, role), false, role};
        }
        if (widget != label &&
            (widget->autoFillBackground() || widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget)))
            return {SystemColour(widget, QPalette::Window), false};
    }
    return {SystemColour(label, QPalette::Window), false};
}

void KeepTextReadable(QWidget* label)
{
    const std::optional<DesignedColours> fixed = DesignOf(label);
    const Ground ground = GroundOf(label);
    if (!fixed || !fixed->fixedText) {
        // The system's text: on a fixed ground it may have to give way.
        if (ground.fixed)
            SetColour(label, QPalette::WindowText,
                      Readable(SystemColour(label, QPalette::WindowText), ground.colour,
                               DesignDefault(QPalette::WindowText), TextContrast));
        return;
    }
    // A fixed text: where the system's ground cannot carry it, the label
    // paints the ground the design shows under the default scheme itself.
    DesignedColours design = *fixed;
    const QColor text = *design.fixedText;
    SetColour(label, QPalette::WindowText, text);
    if (!design.designedFill) {
        design.designedFill = label->autoFillBackground();
        KeepDesign(label, design);
    }
    if (ground.fixed) {
        label->setAutoFillBackground(*design.designedFill);
        return;
    }
    const QColor shown = Readable(ground.colour, text, DesignDefault(ground.role), TextContrast);
    SetColour(label, QPalette::Window, shown);
    label->setAutoFillBackground(*design.designedFill || shown != ground.colour);
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QColor Readable(const QColor& system, const QColor& fixed, const QColor& designDefault, double ratio)
{
    return ContrastRatio(system, fixed) >= ratio ? system : designDefault;
}

QColor MarkColour(const QColor& highlight, const QColor& ground)
{
    if (ContrastRatio(highlight, ground) >= MarkContrast)
        return highlight;
    // Away from the ground: darker on a light one, lighter on a dark one,
    // keeping the highlight's hue.
    const bool darker = Luminance(ground) > 0.18;
    QColor mark = highlight.toHsl();
    // As drawn: eight bits a channel.
    const auto drawn = [](const QColor& colour) { return QColor(colour.toRgb().rgb()); };
    for (int step = 0; step < 100 && ContrastRatio(drawn(mark), ground) < MarkContrast; ++step) {
        const int lightness = std::clamp(mark.lightness() + (darker ? -3 : 3), 0, 255);
        mark.setHsl(mark.hslHue(), mark.hslSaturation(), lightness);
    }
    return drawn(mark);
}

QColor DesignDefault(QPalette::ColorRole role)
{
    // The light scheme the windows were drawn under, as the design's own
    // colours: a style's standard palette is not that, as some styles follow
    // a dark desktop with a dark one of their own.
    switch (role) {
    case QPalette::WindowText:
    case QPalette::Text:
    case QPalette::ButtonText:
    case QPalette::ToolTipText:
        return QColor(0x00, 0x00, 0x00);
    case QPalette::Window:
    case QPalette::Button:
        return QColor(0xEF, 0xEF, 0xEF);
    case QPalette::Base:
    case QPalette::Light:
    case QPalette::BrightText:
    case QPalette::HighlightedText:
        return QColor(0xFF, 0xFF, 0xFF);
    case QPalette::AlternateBase:
        return QColor(0xF7, 0xF7, 0xF7);
    case QPalette::Midlight:
        return QColor(0xCA, 0xCA, 0xCA);
    case QPalette::Mid:
        return QColor(0xB8, 0xB8, 0xB8);
    case QPalette::Dark:
        return QColor(0x9F, 0x9F, 0x9F);
    case QPalette::Shadow:
        return QColor(0x76, 0x76, 0x76);
    case QPalette::Highlight:
        return QColor(0x30, 0x8C, 0xC6);
    case QPalette::Link:
        return QColor(0x00, 0x00, 0xFF);
    case QPalette::LinkVisited:
        return QColor(0xFF, 0x00, 0xFF);
    case QPalette::ToolTipBase:
        return QColor(0xFF, 0xFF, 0xDC);
    default:
        return QColor(0x00, 0x00, 0x00, 0x80);
    }
}

void FillBackground(QWidget* widget, const QColor& colour)
{
    ChangeDesign(widget, [&](DesignedColours& design) { design.fixedGround = colour; });
    SetColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* label, const QColor& colour)
{
    ChangeDesign(label, [&](DesignedColours& design) { design.fixedText = colour; });
    SetColour(label, QPalette::WindowText, colour);
}

void FillSystemBackground(QWidget* widget, QPalette::ColorRole role)
{
    ChangeDesign(widget, [&](DesignedColours& design) { design.systemGround = role; });
    SetColour(widget, QPalette::Window, SystemColour(widget, role));
    widget->setAutoFillBackground(true);
}

// Made once: a palette made anew has a new cache key, by which Qt's styles
// keep what they drew of it in Qt's pixmap cache, so that a control drawn in
// the design's colours at every paint (a maximized child's buttons under
// Qt 6.8's Fusion) filled the cache with the same pictures, some 2.5 KB each
// time a board opened.
QPalette DesignPalette()
{
    static const QPalette design = [] {
        QPalette palette;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            if (colourRole != QPalette::NoRole)
                palette.setColor(colourRole, DesignDefault(colourRole));
        }
        return palette;
    }();
    return design;
}

namespace {

// A fixed text that the scheme's ground under it cannot carry.
bool NeedsTheDesignsGround(const QWidget* text)
{
    const std::optional<DesignedColours> design = DesignOf(text);
    if (!design || !design->fixedText || design->fixedGround)
        return false;
    const Ground ground = GroundOf(text);
    return !ground.fixed && ContrastRatio(*design->fixedText, ground.colour) < TextContrast;
}

} // namespace

void KeepReadable(QWidget* window)
{
    // Each change of scheme starts again from the window as it was made.
    DesignedColours windowDesign = DesignOf(window).value_or(DesignedColours{});
    if (windowDesign.paletteBeforeDesign) {
        window->setPalette(*std::exchange(windowDesign.paletteBeforeDesign, std::nullopt));
        window->setAutoFillBackground(windowDesign.fillBeforeDesign);
        windowDesign.fixedGround.reset();
        KeepDesign(window, windowDesign);
    }
    // A system ground painted by a widget itself follows the scheme too.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        const std::optional<DesignedColours> design = DesignOf(widget);
        if (design && design->systemGround)
            SetColour(widget, QPalette::Window, SystemColour(widget, *design->systemGround));
    }
    // A window whose fixed texts cannot be read on the scheme's ground (the
    // About box's black ones on a dark scheme) takes the design's colours as
    // a whole, so that it reads as one surface, not as patches of light
    // ground under those texts alone.
    if (std::any_of(widgets.begin(), widgets.end(), NeedsTheDesignsGround)) {
        windowDesign.paletteBeforeDesign = window->palette();
        windowDesign.fillBeforeDesign = window->autoFillBackground();
        window->setPalette(DesignPalette());
        window->setAutoFillBackground(true);
        windowDesign.fixedGround = DesignDefault(QPalette::Window);
        KeepDesign(window, windowDesign);
    }
    // Every text: the labels, and whatever else draws a text of a fixed
    // colour (the links).
    for (QWidget* widget : widgets) {
        const std::optional<DesignedColours> design = DesignOf(widget);
        if (qobject_cast<QLabel*>(widget) || (design && design->fixedText))
            KeepTextReadable(widget);
    }
}

} // namespace vantrel
