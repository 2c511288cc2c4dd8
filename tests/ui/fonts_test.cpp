#include "ui/basics/fonts.h"

#include "ui/services/program_setup.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QTemporaryDir>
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

// A design face that the system has only as a bitmap face of one size, as
// Wine has "MS Sans Serif", is not drawn: at the design's sizes it would come
// out at its own, wider than the captions' room. The stand-in is drawn.
TEST(DesignFont, ABitmapFaceOfTheDesignedNameIsStoodInFor)
{
    if (QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")) ||
        !QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "needs Liberation Sans and no MS Sans Serif installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile face(folder.filePath(QStringLiteral("sans-serif-13.bdf")));
    ASSERT_TRUE(face.open(QIODevice::WriteOnly));
    face.write("STARTFONT 2.1\n"
               "FONT -test-MS Sans Serif-Medium-R-Normal--13-100-96-96-P-80-ISO10646-1\n"
               "SIZE 10 96 96\n"
               "FONTBOUNDINGBOX 8 13 0 -2\n"
               "STARTPROPERTIES 6\n"
               "FAMILY_NAME \"MS Sans Serif\"\n"
               "FONT_ASCENT 11\n"
               "FONT_DESCENT 2\n"
               "PIXEL_SIZE 13\n"
               "CHARSET_REGISTRY \"ISO10646\"\n"
               "CHARSET_ENCODING \"1\"\n"
               "ENDPROPERTIES\n"
               "CHARS 1\n"
               "STARTCHAR A\n"
               "ENCODING 65\n"
               "SWIDTH 615 0\n"
               "DWIDTH 8 0\n"
               "BBX 1 1 0 0\n"
               "BITMAP\n"
               "80\n"
               "ENDCHAR\n"
               "ENDFONT\n");
    face.close();
    const int id = QFontDatabase::addApplicationFont(face.fileName());
    ASSERT_NE(id, -1) << "the bitmap face was not taken";
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")));
    ASSERT_FALSE(QFontDatabase::isScalable(QStringLiteral("MS Sans Serif")));
    {
        const ProgramSetup setup;
        EXPECT_EQ(QFontInfo(SansSerifFont(8)).family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(QFontInfo(SansSerifFont(13.5, true)).family(), QStringLiteral("Liberation Sans"));
    }
    QFontDatabase::removeApplicationFont(id);
    EXPECT_FALSE(QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")));
}

} // namespace
} // namespace vantrel
