#include "ui/fonts.h"

#include "ui/program_setup.h"

#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// With the program set up, a designed family that is missing is named by
// its installed stand-in, so that nothing is left to the font database's
// search through its fallbacks; an installed family, or one the design does
// not name, is named as it is.
TEST(DesignFont, NamesTheDesignedFamilyOrItsInstalledStandIn)
{
    const ProgramSetup setup;
    struct Case {
        const char* designed;
        const char* named;
        const char* drawn;
    };
    for (const Case& c :
         {Case{"MS Sans Serif", "Liberation Sans", "Liberation Sans"},
          Case{"Times New Roman", "Liberation Serif", "Liberation Serif"},
          Case{"DejaVu Sans", "DejaVu Sans", "DejaVu Sans"}, Case{"No Such Face 7", "No Such Face 7", nullptr}}) {
        const QFont font = DesignFont(QString::fromLatin1(c.designed), 12, true);
        ASSERT_EQ(font.families().size(), 1) << c.designed;
        EXPECT_EQ(font.families().front().toLower(), QString::fromLatin1(c.named).toLower()) << c.designed;
        if (c.drawn) {
            EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.drawn)) << c.designed << " is drawn in that face";
        }
        EXPECT_TRUE(font.bold());
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 12);
    }
}

} // namespace
} // namespace vantrel
