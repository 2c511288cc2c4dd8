/*
 * Checks that LoadPicture turns a BMP file in a program folder into a pixmap, or else throws a
 * DataFileError that says what is wrong. Two tables drive most of it. Each row of the first
 * describes a well-formed layout, which is built, written out as red.bmp, loaded and compared
 * pixel by pixel with one colour. Each row of the second puts something unusable at the same path,
 * or nothing, and names words the error must contain. Both work in a temporary folder made afresh
 * for each row; only the first test loads the shipped pictures where they lie.
 */
#include "ui/basics/picture.h"

#include "files/bmp_check.h"
#include "files/data_file_error.h"
#include "files/program_folder.h"

#include "tests/support/bmp_builder.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/temp_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace vantrel {
namespace {

TEST(LoadPicture, ReadsTheShippedPictures)
{
    const ProgramFolder shipped(test::ShippedData("red.bmp").parent_path());
    const QPixmap peg = LoadPicture(shipped, "/red.bmp");
    const QPixmap hole = LoadPicture(shipped, "/black.bmp");
    EXPECT_EQ(peg.size(), QSize(40, 43));
    EXPECT_EQ(hole.size(), QSize(40, 43));
    EXPECT_TRUE(test::IsPegRed(test::CentreColour(peg)));
    EXPECT_TRUE(test::IsHoleDark(test::CentreColour(hole)));
    EXPECT_EQ(peg.toImage().pixelColor(0, 0), QColor(192, 192, 192)) << "a grey ground";
}

TEST(LoadPicture, ReadsAFolderWhoseNameIsNotUtf8)
{
    test::TempFolder folder;
    // The byte E9 is a Latin-1 letter; in UTF-8 it would open a sequence of three bytes, which the
    // l after it cannot continue. A path turned into text as UTF-8 and back would no longer name
    // this folder, so the load succeeds only if the path's bytes stay as they are.
    const std::filesystem::path latin1 = folder.Path() / std::string("Sp\xE9l");
    std::filesystem::create_directory(latin1);
    std::filesystem::copy_file(test::ShippedData("red.bmp"), latin1 / "red.bmp");
    EXPECT_EQ(LoadPicture(ProgramFolder(latin1), "/red.bmp").size(), QSize(40, 43));
}

// One layout of each kind that Qt's reader decodes, every pixel of one
// colour: the whole picture must come out in that colour.
struct GoodPicture {
    const char* name;
    // In the tables its values stand in this order: header size, width, height, bits per pixel,
    // compression, palette, colour masks, pixel bytes and, in one row, where the pixels start. A
    // negative height means that the top row is stored first.
    test::BmpLayout layout;
    QColor colour;
    // How far each channel may lie from it: a channel of fewer than eight
    // bits comes out at full range (31 of 31 as 255) or shifted (as 248),
    // as Qt's reader has it in one version or another.
    int spread = 0;
    // googletest finds this by the argument's type and prints a failing row by its name, instead
    // of dumping the bytes of the struct.
    friend void PrintTo(const GoodPicture& good, std::ostream* out) { *out << good.name; }
};

// The parentheses matter: braces would make a vector of the two values size and rgb. A 12-byte
// header has no field for the number of colours, so its rows pass a full table, 256 entries for 8
// bits and 2 for 1 bit; the 40-byte ones get by with a single entry, as their pixels use index 0
// alone.
std::vector<std::uint32_t> Palette(int size, std::uint32_t rgb) { return std::vector<std::uint32_t>(size, rgb); }

// Takes values from 0 to 255 and keeps zero bytes, at which a string made from a plain literal
// would end.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string Rows(int rowBytes, int height, std::string_view row)
{
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += row;
        // Brings the row just added to exactly rowBytes, since BMP rows fill a multiple of four
        // bytes. For Rows(4, 2, three zeros) the size goes 3, 4, 7, 8. A row longer than rowBytes
        // would be cut.
        rows.resize(rows.size() + static_cast<std::size_t>(rowBytes) - row.size(), '\0');
    }
    return rows;
}

class LoadPictureAccepts : public testing::TestWithParam<GoodPicture> {};

TEST_P(LoadPictureAccepts, TheWholePicture)
{
    test::TempFolder folder;
    folder.Write("red.bmp", test::MakeBmp(GetParam().layout));
    const QImage image = LoadPicture(ProgramFolder(folder.Path()), "/red.bmp").toImage();
    // A top-down layout has a negative height, but the loaded picture's is positive: -2 must come
    // out as 2. This also stops the test before the loops could pass over an empty image.
    ASSERT_EQ(image.size(), QSize(GetParam().layout.width, std::abs(GetParam().layout.height)));
    const QColor wanted = GetParam().colour;
    const int spread = GetParam().spread;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor got = image.pixelColor(x, y);
            // Alpha has no tolerance: even 32-bit pixels whose fourth byte is 0 must load opaque.
            ASSERT_TRUE(std::abs(got.red() - wanted.red()) <= spread &&
                        std::abs(got.green() - wanted.green()) <= spread &&
                        std::abs(got.blue() - wanted.blue()) <= spread && got.alpha() == 255)
                << "pixel " << x << "," << y << " is " << got.name(QColor::HexArgb).toStdString() << ", not "
                << wanted.name().toStdString();
        }
}

// In the run-length rows, 3, 0 is three pixels of index 0, 0, 0 ends a line and 0, 1 ends the
// picture. Rle8Absolute starts with 0, 3, three pixels spelled out, and then one more zero to
// reach an even length. In BitFields16 the bytes 0, 0x7C are the little-endian 0x7C00, all five
// red bits set; 31 shifted left by 3 is 248, hence a spread of 7.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LoadPictureAccepts,
    testing::Values(
        GoodPicture{"Info40BottomUp24", {40, 3, 2, 24, 0, {}, {}, test::SolidRows24(3, 2, 0x112233)}, QColor(0x112233)},
        GoodPicture{"TopDown24", {40, 3, -2, 24, 0, {}, {}, test::SolidRows24(3, 2, 0x445566)}, QColor(0x445566)},
        GoodPicture{"Os2Info64", {64, 3, 2, 24, 0, {}, {}, test::SolidRows24(3, 2, 0x778899)}, QColor(0x778899)},
        GoodPicture{"V5Info124", {124, 5, 3, 24, 0, {}, {}, test::SolidRows24(5, 3, 0x0A0B0C)}, QColor(0x0A0B0C)},
        GoodPicture{"Core12Palette8",
                    {12, 3, 2, 8, 0, Palette(256, 0x00AA00), {}, Rows(4, 2, Bytes({0, 0, 0}))},
                    QColor(0x00AA00)},
        GoodPicture{
            "Core12Mono", {12, 9, 2, 1, 0, Palette(2, 0x202020), {}, Rows(4, 2, Bytes({0, 0}))}, QColor(0x202020)},
        GoodPicture{
            "Palette4", {40, 3, 2, 4, 0, Palette(1, 0x3355AA), {}, Rows(4, 2, Bytes({0, 0}))}, QColor(0x3355AA)},
        GoodPicture{
            "Rle8", {40, 3, 2, 8, 1, Palette(1, 0xAA0000), {}, Bytes({3, 0, 0, 0, 3, 0, 0, 1})}, QColor(0xAA0000)},
        GoodPicture{"Rle8Absolute",
                    {40, 3, 2, 8, 1, Palette(1, 0x00AA00), {}, Bytes({0, 3, 0, 0, 0, 0, 0, 0, 3, 0, 0, 1})},
                    QColor(0x00AA00)},
        GoodPicture{
            "Rle4", {40, 3, 2, 4, 2, Palette(1, 0x0000AA), {}, Bytes({3, 0, 0, 0, 3, 0, 0, 1})}, QColor(0x0000AA)},
        GoodPicture{"BitFields16",
                    {40, 3, 2, 16, 3, {}, {0x7C00, 0x03E0, 0x001F}, Rows(8, 2, Bytes({0, 0x7C, 0, 0x7C, 0, 0x7C}))},
                    QColor(255, 0, 0),
                    255 - (31 << 3)},
        GoodPicture{"V4BitFields32",
                    {108,
                     2,
                     2,
                     32,
                     3,
                     {},
                     {0xFF0000, 0xFF00, 0xFF, 0},
                     Rows(8, 2, Bytes({0x56, 0x34, 0x12, 0, 0x56, 0x34, 0x12, 0}))},
                    QColor(0x123456)}),
    [](const testing::TestParamInfo<GoodPicture>& info) { return info.param.name; });

struct BadPicture {
    const char* name;
    // Gets the path to fill, because the folder exists only once the test runs. It must return
    // void, as the ASSERT macros used in some rows return without a value.
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
    friend void PrintTo(const BadPicture& bad, std::ostream* out) { *out << bad.name; }
};

void Write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The stream is closed on leaving the function, so the bytes are in the file before
    // LoadPicture opens it.
    out << bytes;
}

std::function<void(const std::filesystem::path&)> Layout(test::BmpLayout layout,
                                                         std::function<void(std::string&)> spoil = {})
{
    // Captures copies, since the table's temporaries are gone by the time a test calls this. An
    // empty spoil counts as false and leaves the bytes as built.
    return [layout, spoil](const std::filesystem::path& file) {
        std::string bytes = test::MakeBmp(layout);
        if (spoil)
            spoil(bytes);
        Write(file, bytes);
    };
}

std::string Shipped() { return test::ReadBytes(test::ShippedData("red.bmp")); }

class LoadPictureRejects : public testing::TestWithParam<BadPicture> {};

TEST_P(LoadPictureRejects, NamingTheFileAndTheReason)
{
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "red.bmp";
    GetParam().make(file);
    try {
        LoadPicture(ProgramFolder(folder.Path()), "/red.bmp");
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix. The name stands there without the slash it was asked for with.
        EXPECT_EQ(message.rfind("red.bmp ", 0), 0u) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// Some rows break two rules, and the reason fixes which is reported: the 5000 by 5000 picture
// holds no pixel bytes, yet its size is named, not the missing rows. INT_MIN has no positive
// counterpart in an int, so taking its absolute value as one would overflow. PaletteCutShort keeps
// 14 + 40 bytes of headers and 2 of a 4-byte colour. RleLeavingPixelsUnset skips two pixels right
// and one line up, then sets one pixel of six.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadPictureRejects,
    testing::Values(
        BadPicture{"Missing", [](const std::filesystem::path&) {}, "missing"},
        BadPicture{"Folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                   "is not a regular file"},
        // Opening a pipe that nobody writes to must not wait for a writer.
        BadPicture{"NamedPipe", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                   "is not a regular file"},
        BadPicture{"LinkToAnEndlessDevice",
                   [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
                   "is not a regular file"},
        BadPicture{"Socket",
                   [](const std::filesystem::path& f) {
                       const int s = socket(AF_UNIX, SOCK_STREAM, 0);
                       sockaddr_un address{};
                       address.sun_family = AF_UNIX;
                       // Copies at most one byte less than the array holds; the address was zeroed
                       // above, so the path stays terminated.
                       std::strncpy(address.sun_path, f.c_str(), sizeof address.sun_path - 1);
                       // Binding is what creates the socket's file; nothing needs to listen on it.
                       ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                       // Frees the descriptor only: the file stays in the folder for LoadPicture
                       // to find.
                       close(s);
                   },
                   "is not a regular file"},
        BadPicture{"Empty", [](const std::filesystem::path& f) { Write(f, ""); }, "not a BMP picture"},
        BadPicture{"NotABitmap", [](const std::filesystem::path& f) { Write(f, "GIF89a not a bitmap at all"); },
                   "not a BMP picture"},
        BadPicture{"TooManyBytes",
                   [](const std::filesystem::path& f) { Write(f, Shipped() + std::string(1 << 21, 'x')); },
                   "is too large"},
        BadPicture{"TooManyPixels", Layout({40, 5000, 5000, 24, 0, {}, {}, {}}), "5000 by 5000 pixels"},
        BadPicture{"SizesNearTheLimitOfInt", Layout({40, INT_MAX, INT_MIN, 24, 0, {}, {}, {}}), "is too large"},
        BadPicture{"RowsCutShort", [](const std::filesystem::path& f) { Write(f, Shipped().substr(0, 3000)); },
                   "cut short"},
        BadPicture{"CoreHeaderRowsCutShort", Layout({12, 3, 2, 24, 0, {}, {}, test::SolidRows24(3, 1, 0x112233)}),
                   "cut short"},
        BadPicture{"PaletteCutShort",
                   Layout({40, 3, 2, 8, 0, Palette(1, 0), {}, {}}, [](std::string& b) { b.resize(56); }), "cut short"},
        BadPicture{"PixelsStartPastTheEnd", Layout({40, 3, 2, 24, 0, {}, {}, test::SolidRows24(3, 2, 0x112233), 400}),
                   "cut short"},
        BadPicture{"RleStreamCutShort", Layout({40, 3, 2, 8, 1, Palette(1, 0), {}, Bytes({3, 0, 0, 0, 3})}),
                   "cut short"},
        BadPicture{"RleWithoutItsEnd", Layout({40, 3, 2, 8, 1, Palette(1, 0), {}, Bytes({3, 0, 0, 0, 3, 0})}),
                   "cut short"},
        BadPicture{"RleLeavingPixelsUnset",
                   Layout({40, 3, 2, 4, 2, Palette(1, 0), {}, Bytes({0, 2, 2, 1, 1, 0, 0, 1})}),
                   "is not a picture this program can show"},
        BadPicture{"UnknownHeaderSize", Layout({20, 3, 2, 24, 0, {}, {}, test::SolidRows24(3, 2, 0)}),
                   "is not a picture this program can show"},
        BadPicture{"HeaderOnly", [](const std::filesystem::path& f) { Write(f, Shipped().substr(0, 20)); },
                   "is not a picture this program can show"}),
    [](const testing::TestParamInfo<BadPicture>& info) { return info.param.name; });

} // namespace
} // namespace vantrel
