/*
 * Builds fonts from a design family: the two named helpers fix the family, and DesignFont looks up
 * its face.
 */
#include "ui/basics/fonts.h"

namespace vantrel {

std::vector<std::pair<QString, QString>> DesignFamilyStandIns()
{
    return {{QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
            {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}};
}

QFont DesignFont(const QString& family, qreal points, bool bold, bool italic)
{
    const bool serif = family.contains(QLatin1String("Times"));
    QFont font;
    // Gives back the family itself where no substitute is registered.
    font.setFamily(QFont::substitute(family));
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

} // namespace vantrel
