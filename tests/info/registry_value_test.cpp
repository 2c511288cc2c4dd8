/*
 * Hands ReadRegistryValue raw bytes and a type, as a registry query would return them, and checks
 * the text it makes of them. Strings are built as UTF-16 and cut at a byte count, numbers are
 * given as four bytes, and other types must be refused. The text starts with a known word, which
 * shows whether a call replaced it.
 */
#include "info/registry_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantrel {
namespace {

// The bytes a wide query returns for text, little-endian UTF-16.
std::vector<unsigned char> Utf16Bytes(std::u16string_view text)
{
    std::vector<unsigned char> bytes;
    for (char16_t unit : text) {
        // The low byte goes first: the unit 5DE5 becomes E5, then 5D.
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return bytes;
}

TEST(ReadRegistryValue, StringsEndAtTheirFirstNulAndNeverRunPastTheBytesReturned)
{
    struct Case {
        const char* name;
        unsigned long type;
        std::u16string stored;
        std::size_t cut; // bytes returned, from the start
        std::u16string text;
    };
    // The length is given because the constructor would otherwise stop at the nul: 21 units of
    // path, the nul and 5 units of "stale" make 27.
    const std::u16string withStale(u"C:\\Tools\\msinfo32.exe\0stale", 27);
    // The cut counts bytes, two to a unit. Six bytes of "abcXY" give "abc", and five bytes of
    // "abc" give "ab", as the odd byte is dropped. An expandable string comes back with its
    // %SystemRoot% still in place.
    const Case cases[] = {
        {"nul inside", RegistryString, withStale, withStale.size() * 2, u"C:\\Tools\\msinfo32.exe"},
        {"no nul", RegistryString, u"abcXY", 6, u"abc"},
        {"nothing returned", RegistryString, u"abc", 0, u""},
        {"half a unit at the end", RegistryString, u"abc", 5, u"ab"},
        {"expandable", RegistryExpandableString, u"%SystemRoot%\\x.exe", 36, u"%SystemRoot%\\x.exe"},
        {"outside Latin-1", RegistryString, u"C:\\\u5DE5\u5177\\m.exe", 22, u"C:\\\u5DE5\u5177\\m.exe"},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> bytes = Utf16Bytes(c.stored);
        // Even an empty result must replace this word, as the row with no bytes returned shows.
        std::u16string text = u"old";
        EXPECT_TRUE(ReadRegistryValue(c.type, bytes.data(), c.cut, text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST(ReadRegistryValue, NumberGivesItsDecimalValue)
{
    struct Case {
        unsigned char bytes[4];
        const char16_t* text;
    };
    // The lowest byte comes first, so 34 12 00 00 is hex 1234, or 4660. Four ff bytes must give
    // 4294967295 and not -1: the number is unsigned.
    const Case cases[] = {{{0x34, 0x12, 0, 0}, u"4660"},
                          {{0, 0, 0, 0}, u"0"},
                          {{0x00, 0x01, 0x00, 0x00}, u"256"},
                          {{0xff, 0xff, 0xff, 0xff}, u"4294967295"}};
    for (const Case& c : cases) {
        std::u16string text = u"old";
        EXPECT_TRUE(ReadRegistryValue(RegistryNumber, c.bytes, 4, text));
        EXPECT_EQ(text, c.text);
    }
}

// Anything else fails the read, so the launcher goes on to its next entry.
TEST(ReadRegistryValue, OtherTypesAndShortNumbersFailAndLeaveTheTextAlone)
{
    // These bytes would read well as a string, so only the type can make the calls in the loop
    // fail.
    const std::vector<unsigned char> bytes = Utf16Bytes(u"C:\\x.exe");
    for (unsigned long type : {0ul /* none */, 3ul /* binary */, 7ul /* several strings */, 11ul /* 64-bit number */}) {
        std::u16string text = u"kept";
        EXPECT_FALSE(ReadRegistryValue(type, bytes.data(), bytes.size(), text)) << "type " << type;
        EXPECT_EQ(text, u"kept") << "type " << type;
    }
    std::u16string text = u"kept";
    // The type is right here, but two bytes are too few for a number that takes four.
    EXPECT_FALSE(ReadRegistryValue(RegistryNumber, bytes.data(), 2, text));
    EXPECT_EQ(text, u"kept");
}

} // namespace
} // namespace vantrel
