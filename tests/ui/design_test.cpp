#include "ui/design.h"

#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A font names one family the system has: the designed one where it is
// installed, else the face with its widths, so that nothing is left to the
// font database's search through its fallbacks.
TEST(DesignFont, NamesTheDesignedFamilyOrItsInstalledStandIn)
{
    struct Case {
        const char* designed;
        const char* named;
    };
    for (const Case& c : {Case{"MS Sans Serif", "Liberation Sans"}, Case{"Times New Roman", "Liberation Serif"},
                          Case{"DejaVu Sans", "DejaVu Sans"}, Case{"No Such Face 7", "Liberation Sans"}}) {
        const QFont font = DesignFont(QString::fromLatin1(c.designed), 12, true);
        EXPECT_EQ(font.families(), QStringList{QString::fromLatin1(c.named)}) << c.designed;
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.named)) << c.designed << " is drawn in that face";
        EXPECT_TRUE(font.bold());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 12);
    }
}

} // namespace
} // namespace vantrel
