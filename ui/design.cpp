#include "ui/design.h"

#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QPalette>
#include <QWidget>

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

void FillBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace vantrel
