#include "ui/design.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vantrel {

int Pixels(int twips) { return static_cast<int>(std::lround(twips / double(TwipsPerPixel))); }

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Pixels(left), Pixels(top), Pixels(width), Pixels(height));
}

namespace {

// The designed family where the system has it, else its stand-in with the
// same widths (Liberation keeps those of the Windows faces). A font that
// names only a family the system has spares the font database a search
// through every fallback face each time a new size or weight is laid out;
// with neither, Qt falls back on a face of the same kind. Looked up once a
// family: the system's fonts do not change under a running program.
QString InstalledFamily(const QString& family, const QString& standIn)
{
    static QHash<QString, QString> chosen;
    auto found = chosen.constFind(family);
    if (found == chosen.constEnd()) {
        const QString installed = QFontDatabase::hasFamily(family)    ? family
                                  : QFontDatabase::hasFamily(standIn) ? standIn
                                                                      : family;
        found = chosen.insert(family, installed);
    }
    return *found;
}

} // namespace

QFont DesignFont(const QString& family, qreal points, bool bold, bool italic)
{
    const bool serif = family.contains(QLatin1String("Times"));
    QFont font;
    font.setFamily(
        InstalledFamily(family, serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans")));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    return font;
}

QFont SansSerifFont(qreal points, bool bold, bool italic)
{
    return DesignFont(QStringLiteral("MS Sans Serif"), points, bold, italic);
}

QFont TimesFont(qreal points, bool bold, bool italic)
{
    return DesignFont(QStringLiteral("Times New Roman"), points, bold, italic);
}

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

namespace {

// What the design says of a widget's colours, kept beside it so that each
// change of scheme starts again from the design and not from the colours
// the last one left.
constexpr const char* FixedTextProperty = "vantrelFixedText";
constexpr const char* FixedGroundProperty = "vantrelFixedGround";
constexpr const char* SystemGroundProperty = "vantrelSystemGround";
constexpr const char* DesignedFillProperty = "vantrelDesignedFill";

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
        const QVariant fixed = widget->property(FixedGroundProperty);
        if (fixed.isValid())
            return {fixed.value<QColor>(), true};
        const QVariant system = widget->property(SystemGroundProperty);
        if (system.isValid()) {
            const auto role = static_cast<QPalette::ColorRole>(system.toInt());
            return {SystemColour(widget, role), false, role};
        }
        if (widget != label &&
            (widget->autoFillBackground() || widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget)))
            return {SystemColour(widget, QPalette::Window), false};
    }
    return {SystemColour(label, QPalette::Window), false};
}

void KeepLabelReadable(QLabel* label)
{
    const QVariant fixedText = label->property(FixedTextProperty);
    const Ground ground = GroundOf(label);
    if (!fixedText.isValid()) {
        // The system's text: on a fixed ground it may have to give way.
        if (ground.fixed)
            SetColour(label, QPalette::WindowText,
                      Readable(SystemColour(label, QPalette::WindowText), ground.colour,
                               DesignDefault(QPalette::WindowText), TextContrast));
        return;
    }
    // A fixed text: where the system's ground cannot carry it, the label
    // paints the ground the design shows under the default scheme itself.
    const QColor text = fixedText.value<QColor>();
    SetColour(label, QPalette::WindowText, text);
    if (ground.fixed)
        return;
    if (!label->property(DesignedFillProperty).isValid())
        label->setProperty(DesignedFillProperty, label->autoFillBackground());
    const QColor shown = Readable(ground.colour, text, DesignDefault(ground.role), TextContrast);
    SetColour(label, QPalette::Window, shown);
    label->setAutoFillBackground(label->property(DesignedFillProperty).toBool() || shown != ground.colour);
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

QColor DesignDefault(QPalette::ColorRole role) { return QApplication::style()->standardPalette().color(role); }

void FillBackground(QWidget* widget, const QColor& colour)
{
    widget->setProperty(FixedGroundProperty, colour);
    SetColour(widget, QPalette::Window, colour);
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* label, const QColor& colour)
{
    label->setProperty(FixedTextProperty, colour);
    SetColour(label, QPalette::WindowText, colour);
}

void FillSystemBackground(QWidget* widget, QPalette::ColorRole role)
{
    widget->setProperty(SystemGroundProperty, int(role));
    SetColour(widget, QPalette::Window, SystemColour(widget, role));
    widget->setAutoFillBackground(true);
}

void KeepReadable(QWidget* window)
{
    // A system ground painted by a widget itself follows the scheme too.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        const QVariant system = widget->property(SystemGroundProperty);
        if (system.isValid())
            SetColour(widget, QPalette::Window, SystemColour(widget, static_cast<QPalette::ColorRole>(system.toInt())));
    }
    for (QWidget* widget : widgets)
        if (auto* label = qobject_cast<QLabel*>(widget))
            KeepLabelReadable(label);
}

} // namespace vantrel
