/*
 * Checks LoadPicture where it takes one full path as a QString. The shipped pictures must decode
 * to the right size and colours, and each bad case fills a fresh temporary folder, from which the
 * test loads red.bmp and compares the DataFileError's text with the case's reason.
 */
#include "data_file_error.h"
#include "picture.h"
#include "qt_helpers.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(LoadPicture, ReadsTheShippedPictures)
{
    const QPixmap peg = LoadPicture(QString::fromStdString(test::ShippedData("red.bmp").string()));
    const QPixmap hole = LoadPicture(QString::fromStdString(test::ShippedData("black.bmp").string()));
    EXPECT_EQ(peg.size(), QSize(40, 43));
    EXPECT_EQ(hole.size(), QSize(40, 43));
    EXPECT_TRUE(test::IsPegRed(test::CentreColour(peg)));
    EXPECT_TRUE(test::IsHoleDark(test::CentreColour(hole)));
    EXPECT_EQ(peg.toImage().pixelColor(0, 0), QColor(192, 192, 192)) << "a grey ground";
}

struct BadPicture {
    const char* name;
    // Gets the folder, so a case that writes anything must itself use the name red.bmp, the one
    // the test loads.
    std::function<void(const test::TempFolder&)> make;
    const char* reason;
    friend void PrintTo(const BadPicture& bad, std::ostream* out) { *out << bad.name; }
};

class LoadPictureRejects : public testing::TestWithParam<BadPicture> {};

TEST_P(LoadPictureRejects, NamingTheFileAndTheReason)
{
    test::TempFolder folder;
    GetParam().make(folder);
    const QString path = QString::fromStdString((folder.Path() / "red.bmp").string());
    try {
        LoadPicture(path);
        // Reached when nothing was thrown; FAIL returns without throwing, so the catch does not
        // see it.
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        const QString message = QString::fromStdString(error.what());
        EXPECT_TRUE(message.startsWith(QStringLiteral("red.bmp "))) << error.what();
        EXPECT_TRUE(message.contains(path)) << error.what();
        EXPECT_TRUE(message.contains(QString::fromLatin1(GetParam().reason))) << error.what();
    }
}

// CutShort and HeaderOnly differ in where the file ends. The 20 bytes of HeaderOnly are the
// 14-byte file header and 6 bytes of the next one, so it starts as a bitmap but its header cannot
// be read, and the reason is another.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadPictureRejects,
    testing::Values(
        BadPicture{"Missing", [](const test::TempFolder&) {}, "missing"},
        BadPicture{"Folder", [](const test::TempFolder& f) { std::filesystem::create_directory(f.Path() / "red.bmp"); },
                   "could not be opened"},
        BadPicture{"Empty", [](const test::TempFolder& f) { f.Write("red.bmp", ""); }, "not a BMP picture"},
        BadPicture{"NotABitmap", [](const test::TempFolder& f) { f.Write("red.bmp", "GIF89a not a bitmap at all"); },
                   "not a BMP picture"},
        BadPicture{"CutShort",
                   [](const test::TempFolder& f) {
                       f.Write("red.bmp", test::ReadBytes(test::ShippedData("red.bmp")).substr(0, 3000));
                   },
                   "cut short"},
        BadPicture{"HeaderOnly",
                   [](const test::TempFolder& f) {
                       f.Write("red.bmp", test::ReadBytes(test::ShippedData("red.bmp")).substr(0, 20));
                   },
                   "not a readable BMP picture"}),
    [](const testing::TestParamInfo<BadPicture>& info) { return info.param.name; });

} // namespace
} // namespace vantrel
