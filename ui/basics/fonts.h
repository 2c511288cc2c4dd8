#pragma once

#include <QFont>
#include <QString>

#include <utility>
#include <vector>

namespace vantrel {

// A font of the designed family and size, named by the family's stand-in
// where the program set one up (ProgramSetup: the face with the designed
// one's widths, where the designed face is not installed or does not scale),
// so that the font database need not search its fallbacks for every size and
// weight. With neither installed, the style hint makes the font system take
// the nearest sans or serif face at the same size.
QFont DesignFont(const QString& family, qreal points, bool bold = false, bool italic = false);
QFont SansSerifFont(qreal points, bool bold = false, bool italic = false);
QFont TimesFont(qreal points, bool bold = false, bool italic = false);
// The families the design names, each with the installed face that stands
// in for it where it is missing.
std::vector<std::pair<QString, QString>> DesignFamilyStandIns();

} // namespace vantrel
