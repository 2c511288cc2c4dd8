/*
 * Checks the jump list reader from both ends: the mpeg.dat that ships, compared with jumps worked
 * out from the triangle's geometry, and small texts that must be accepted or refused. Texts held
 * in memory go straight to ParseJumpList, while cases about folders, links, sizes and missing
 * files are made in a temporary folder and go through ReadJumpListFile. Both give a JumpList whose
 * records start at slot 1, with slot 0 and the slots past count left at zero. A refusal is a
 * DataFileError, and the tests look for the file name, place and reason inside its message.
 */
#include "game/jump_list.h"

#include "files/data_file_error.h"
#include "files/program_folder.h"

#include "tests/support/temp_folder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <tuple>

namespace vantrel {
namespace {

using Jump = std::tuple<int, int, int>;

// Turns slots 1 to count into a set, so the order of the records in the file does not matter. A
// set also swallows repeats, so a caller that cares about duplicates must compare list.count as
// well.
std::set<Jump> Jumps(const JumpList& list)
{
    std::set<Jump> jumps;
    for (int k = 1; k <= list.count; ++k)
        jumps.insert({list.from[k], list.to[k], list.over[k]});
    return jumps;
}

// Every jump the triangle allows, worked out from its rows: row r holds r
// holes, numbered on from the apex, left to right. A peg jumps along a row
// or along either slant, over its neighbour into the hole beyond.
std::set<Jump> TriangleJumps()
{
    // Rows and places both count from 1, and row r ends at place r.
    const auto inside = [](int row, int place) { return row >= 1 && row <= 5 && place >= 1 && place <= row; };
    // The rows above row r hold r * (r - 1) / 2 holes together, so row 3, place 2 is 3 + 2 = hole
    // 5.
    const auto hole = [](int row, int place) { return row * (row - 1) / 2 + place; };
    // Row and place offsets to the six neighbours: right, left, down along both slants, then up
    // along both. Going down, the left slant keeps its place number and the right slant adds one.
    const int steps[6][2] = {{0, 1}, {0, -1}, {1, 0}, {1, 1}, {-1, 0}, {-1, -1}};
    std::set<Jump> jumps;
    // Only the landing hole is tested: when both ends of a jump lie in the triangle, the hole
    // halfway does too. From hole 1 the step {1, 0} lands on row 3, place 1, which is hole 4, over
    // row 2, place 1, which is hole 2, giving {1, 4, 2}.
    for (int row = 1; row <= 5; ++row)
        for (int place = 1; place <= row; ++place)
            for (const auto& step : steps)
                if (inside(row + 2 * step[0], place + 2 * step[1]))
                    jumps.insert({hole(row, place), hole(row + 2 * step[0], place + 2 * step[1]),
                                  hole(row + step[0], place + step[1])});
    return jumps;
}

// Equal sets prove that no jump is missing or foreign, and equal counts that none is repeated. The
// literal 36 is a separate anchor, so a slip in TriangleJumps cannot agree with a matching slip in
// the file.
TEST(ShippedJumpList, ListsEveryJumpOfTheTriangleOnce)
{
    // The reader takes the folder and finds mpeg.dat in it by itself, hence parent_path.
    const JumpList list = ReadJumpListFile(ProgramFolder(test::ShippedData("mpeg.dat").parent_path()));
    EXPECT_EQ(Jumps(list), TriangleJumps());
    EXPECT_EQ(list.count, static_cast<int>(TriangleJumps().size())) << "a jump is listed twice";
    EXPECT_EQ(list.count, 36);
}

// Looks at the raw bytes because the parser takes bare LF as well, so a file with converted line
// ends would still pass the test above.
TEST(ShippedJumpList, KeepsWindowsLineEnds)
{
    const std::string bytes = test::ReadBytes(test::ShippedData("mpeg.dat"));
    ASSERT_FALSE(bytes.empty());
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lineEnds;
            // The test of i comes first, so an LF as the very first byte is reported instead of
            // reading before the start.
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
    }
    // As many line ends as records: a blank line added at the end or a final line end lost changes
    // the count.
    EXPECT_EQ(lineEnds, 36u);
}

// A text the parser must take and the records it must give, in file order. The name becomes part
// of the test's name, so it must be unique in the list and hold letters, digits or underscores
// only.
struct GoodFile {
    const char* name;
    const char* text;
    std::vector<Jump> jumps;
    friend void PrintTo(const GoodFile& file, std::ostream* out) { *out << file.name; }
};

class JumpListAccepts : public testing::TestWithParam<GoodFile> {};

TEST_P(JumpListAccepts, ReadsTheRecords)
{
    const GoodFile& file = GetParam();
    const JumpList list = ParseJumpList(file.text);
    // This has to stop the test, since the loop below indexes file.jumps by the list's count and
    // would run past its end if the count were too large.
    ASSERT_EQ(list.count, static_cast<int>(file.jumps.size()));
    for (int k = 1; k <= list.count; ++k)
        EXPECT_EQ(Jump(list.from[k], list.to[k], list.over[k]), file.jumps[k - 1]) << "record " << k;
    // Stale or half-written values beyond count would show here.
    for (int k = list.count + 1; k <= MaxJumps; ++k)
        EXPECT_EQ(list.from[k] + list.to[k] + list.over[k], 0) << "slot " << k << " after the last record";
    EXPECT_EQ(list.from[0] + list.to[0] + list.over[0], 0) << "slot 0 is never written";
}

// A line end separates values just as a comma does, so RecordAcrossLines yields two records from
// four lines. The byte order mark stands in a literal of its own because a hex escape takes in
// every hex digit after it, and the 1 would become part of \xBF. A text with no values is an empty
// list, not an error.
INSTANTIATE_TEST_SUITE_P(
    Files, JumpListAccepts,
    testing::Values(GoodFile{"CrLf", "1,4,2\r\n4,1,2\r\n", {{1, 4, 2}, {4, 1, 2}}},
                    GoodFile{"BareLf", "1,4,2\n4,1,2\n", {{1, 4, 2}, {4, 1, 2}}},
                    GoodFile{"NoFinalLineEnd", "1,4,2\r\n4,1,2", {{1, 4, 2}, {4, 1, 2}}},
                    GoodFile{"SpacesAndTabsAroundValues", " 1 ,\t4, 2 \r\n", {{1, 4, 2}}},
                    GoodFile{"BlankLinesAndSpacesAtTheEnd", "1,4,2\r\n\r\n   \r\n\t\r\n\r\n", {{1, 4, 2}}},
                    GoodFile{"RecordAcrossLines", "1,4\r\n2\r\n6\r\n4,5\r\n", {{1, 4, 2}, {6, 4, 5}}},
                    GoodFile{"TwoRecordsOnALine", "1,4,2,6,4,5\r\n", {{1, 4, 2}, {6, 4, 5}}},
                    GoodFile{"LeadingZeroAndPlus", "01,+4,2\r\n", {{1, 4, 2}}},
                    GoodFile{"ByteOrderMark",
                             "\xEF\xBB\xBF"
                             "1,4,2\r\n",
                             {{1, 4, 2}}},
                    GoodFile{"WholeNumbersWrittenAsDecimals", "1.0,4.00,0.2E1\r\n", {{1, 4, 2}}},
                    GoodFile{"Empty", "", {}}, GoodFile{"OnlyBlankLines", "\r\n\r\n", {}}),
    [](const testing::TestParamInfo<GoodFile>& info) { return info.param.name; });

// Fills the list to its last slot. The offsets 0, 3 and 7 differ modulo 15, so no record names a
// hole twice, and adding 1 keeps the values within 1 to 15. Record 40 is 11,14,3.
TEST(JumpListAccepts, FortyRecords)
{
    std::string text;
    for (int k = 1; k <= MaxJumps; ++k)
        text += std::to_string(k % 15 + 1) + "," + std::to_string((k + 3) % 15 + 1) + "," +
                std::to_string((k + 7) % 15 + 1) + "\r\n";
    const JumpList list = ParseJumpList(text);
    // Written as a number so that a change to MaxJumps is noticed here.
    ASSERT_EQ(list.count, 40);
    EXPECT_EQ(list.from[40], 40 % 15 + 1);
    EXPECT_EQ(list.to[40], 43 % 15 + 1);
}

// The text is a std::string, unlike GoodFile's, because some cases hold NUL bytes. Lines count
// from 1.
struct BadFile {
    const char* name;
    std::string text;
    int line;
    const char* shown; // the offending text as the message quotes it
    const char* reason;
    friend void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }
};

class JumpListRejects : public testing::TestWithParam<BadFile> {};

// The parts of the message are searched for one by one, which leaves the wording between them free
// to change.
TEST_P(JumpListRejects, NamesFileLineAndText)
{
    const BadFile& file = GetParam();
    try {
        ParseJumpList(file.text);
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("mpeg.dat"), std::string::npos) << message;
        EXPECT_NE(message.find("line " + std::to_string(file.line) + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(file.shown), std::string::npos) << message;
        EXPECT_NE(message.find(file.reason), std::string::npos) << message;
    }
}

std::string FortyOneRecords()
{
    std::string text;
    for (int k = 1; k <= 41; ++k)
        text += "1,4,2\r\n";
    return text;
}

// Texts with NUL bytes pass their length, since a plain literal would end at the first NUL; a
// changed text needs its length changed too. Byte positions count from 1 over the whole file: in
// Binary the first line takes 7 bytes, so the control byte is byte 8. A record cut short is
// reported at the line of its last value, not at the blank lines after it.
INSTANTIATE_TEST_SUITE_P(
    Files, JumpListRejects,
    testing::Values(BadFile{"Zero", "1,4,2\r\n0,4,2\r\n", 2, "\"0\"", "not a hole number"},
                    BadFile{"Sixteen", "1,16,2\r\n", 1, "\"16\"", "not a hole number"},
                    BadFile{"Negative", "1,4,-1\r\n", 1, "\"-1\"", "not a hole number"},
                    BadFile{"Huge", "1,4,99999999999999999999\r\n", 1, "99999999999", "not a hole number"},
                    BadFile{"Fraction", "1,4,2\r\n4,1,2.5\r\n", 2, "\"2.5\"", "not a whole number"},
                    BadFile{"Word", "1,four,2\r\n", 1, "\"four\"", "not a number"},
                    BadFile{"NumberAndWord", "1,4 2,2\r\n", 1, "\"4 2\"", "not a number"},
                    BadFile{"Quoted", "1,\"4\",2\r\n", 1, "\"\"4\"\"", "quoted"},
                    BadFile{"EmptyValue", "1,,2\r\n", 1, "\"1,,2\"", "empty value"},
                    BadFile{"TrailingComma", "1,4,2,\r\n", 1, "\"1,4,2,\"", "empty value"},
                    BadFile{"CutShort", "1,4,2\r\n4,1\r\n", 2, "\"4,1\"", "cut short"},
                    BadFile{"CutShortAcrossBlankLines", "1,4,2\r\n6\r\n\r\n", 2, "\"6\"", "cut short"},
                    BadFile{"FortyFirstRecord", FortyOneRecords(), 41, "\"1,4,2\"", "record 41"},
                    BadFile{"Infinity", "1,4,inf\r\n", 1, "\"inf\"", "not a number"},
                    BadFile{"HoleNamedTwice", "1,4,2\r\n4,1,4\r\n", 2, "\"4,1,4\"", "names a hole twice"},
                    BadFile{"ByteOrderMarkNotAtTheStart",
                            "1,4,2\r\n\xEF\xBB\xBF"
                            "4,1,2\r\n",
                            2, "\"???4\"", "not a number"},
                    // The reader stops at the first record it cannot take; the
                    // empty values after it are never looked at.
                    BadFile{"StopsAtTheFirstFault", "1,4,2\r\n1,4,4\r\n,,,\r\n", 2, "\"1,4,4\"", "names a hole twice"},
                    BadFile{"StopsAtRecord41", FortyOneRecords() + ",,,\r\n", 41, "\"1,4,2\"", "record 41"},
                    BadFile{"Binary", std::string("1,4,2\r\n\x01\xff\0,2,3\r\n", 16), 2, "0x01 (Ctrl-A) at byte 8",
                            "a control byte"},
                    // Text that is not a list of numbers as such is named as
                    // what it is: its line ends, its encoding, a control byte.
                    BadFile{"LoneCrLineEnds", "1,4,2\r4,1,2\r6,4,5\r", 1, "lone CR", "lines end in LF or CR LF"},
                    BadFile{"LoneCrAfterGoodLines", "1,4,2\r\n4,1,2\r6,4,5\r\n", 2, "lone CR", "carriage return"},
                    BadFile{"Utf16WithItsMark",
                            std::string("\xFF\xFE"
                                        "1\0,\0"
                                        "4\0,\0"
                                        "2\0\r\0\n\0",
                                        16),
                            1, "UTF-16", "ASCII or UTF-8"},
                    BadFile{"Utf16WithoutAMark",
                            std::string("1\0,\0"
                                        "4\0,\0"
                                        "2\0\r\0\n\0",
                                        14),
                            1, "UTF-16", "plain text"},
                    BadFile{"NulAtTheEnd", std::string("1,4,2\r\n4,1,2\r\n\0", 15), 3, "0x00 (NUL) at byte 15",
                            "a control byte"},
                    BadFile{"CtrlZAtTheEnd", "1,4,2\r\n4,1,2\r\n\x1A", 3, "0x1A (Ctrl-Z", "end-of-file mark"},
                    // A lone last value that is no number is named so, not as
                    // a record cut short.
                    BadFile{"LoneLastValueNotANumber", "1,4,2\r\nx\r\n", 2, "\"x\"", "not a number"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// The temporary folder is left empty, and its path must appear in the message so a user can see
// where the file was looked for.
TEST(JumpListFile, MissingFileNamesThePath)
{
    test::TempFolder folder;
    try {
        ReadJumpListFile(ProgramFolder(folder.Path()));
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        EXPECT_NE(std::string(error.what()).find("mpeg.dat is missing"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(folder.String()), std::string::npos) << error.what();
    }
}

// The size limit guards against endless files, not against spaces: the
// shipped list, each line padded far past its values, is read whole.
TEST(JumpListFile, ReadsAListWithGenerousSpacing)
{
    test::TempFolder folder;
    const std::string shipped = test::ReadBytes(test::ShippedData("mpeg.dat"));
    std::string padded;
    for (std::size_t start = 0; start < shipped.size();) {
        // Without a further CR LF, find gives npos, and min turns that into the end of the text,
        // so a last line with no line end is kept too.
        const std::size_t end = std::min(shipped.find("\r\n", start), shipped.size());
        std::string line = shipped.substr(start, end - start);
        // Spaces fill the line up to 300 characters; a line longer than that would be cut.
        line.resize(300, ' ');
        // The second line end puts a blank line after every record, so blank lines between records
        // are covered as well.
        padded += line + "\r\n\r\n";
        start = end + 2;
    }
    // With 36 lines of 304 bytes the text is 10944 bytes, well under the limit of 65536.
    ASSERT_GT(padded.size(), 4096u * 2);
    folder.Write("mpeg.dat", padded);
    EXPECT_EQ(ReadJumpListFile(ProgramFolder(folder.Path())).count, 36);
}

TEST(JumpListFile, ReadsAFolderWhoseNameIsNotUtf8)
{
    test::TempFolder folder;
    // The single byte 0xE9 is é in Latin-1 but no valid UTF-8, so the folder opens only if the
    // path's bytes reach the system unchanged.
    const std::filesystem::path latin1 = folder.Path() / std::string("Sp\xE9l");
    std::filesystem::create_directory(latin1);
    std::filesystem::copy_file(test::ShippedData("mpeg.dat"), latin1 / "mpeg.dat");
    EXPECT_EQ(ReadJumpListFile(ProgramFolder(latin1)).count, 36);
}

// Something put at mpeg.dat's path by make, and the part of the message that must explain its
// refusal.
struct NotAJumpList {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
    friend void PrintTo(const NotAJumpList& file, std::ostream* out) { *out << file.name; }
};

class JumpListFileRejects : public testing::TestWithParam<NotAJumpList> {};

// Each is refused at once, before a byte is read: none may block or fill
// the memory.
TEST_P(JumpListFileRejects, NamingThePathAndTheReason)
{
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "mpeg.dat";
    GetParam().make(file);
    try {
        ReadJumpListFile(ProgramFolder(folder.Path()));
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the file's name.
        EXPECT_EQ(message.rfind("mpeg.dat ", 0), 0u) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    }
}

// The pipe would block a plain open for reading until a writer came, and /dev/zero never ends, so
// a regression may show as a hang instead of a failed check. LinkToItself has its own file name as
// a relative target, which resolves back to the link.
INSTANTIATE_TEST_SUITE_P(
    Files, JumpListFileRejects,
    testing::Values(
        NotAJumpList{"Folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                     "is not a regular file"},
        NotAJumpList{"NamedPipeWithNoWriter",
                     [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                     "is not a regular file"},
        NotAJumpList{"LinkToAnEndlessDevice",
                     [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); },
                     "is not a regular file"},
        NotAJumpList{"LinkToAFolder", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/", f); },
                     "is not a regular file"},
        NotAJumpList{"FarTooLarge",
                     [](const std::filesystem::path& f) {
                         // The stream is closed when the lambda returns, so the file is complete
                         // before the reader opens it.
                         std::ofstream out(f, std::ios::binary);
                         // 10000 records of 7 bytes make 70000 bytes, just over the limit.
                         for (int k = 0; k < 10000; ++k)
                             out << "1,4,2\r\n";
                     },
                     "the limit is 65536 bytes"},
        // The system's own reason, where it has one.
        NotAJumpList{"LinkToItself",
                     [](const std::filesystem::path& f) { std::filesystem::create_symlink(f.filename(), f); },
                     "could not be opened (Too many levels of symbolic links)"}),
    [](const testing::TestParamInfo<NotAJumpList>& info) { return info.param.name; });

} // namespace
} // namespace vantrel
