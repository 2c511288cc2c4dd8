#include "registry_value.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ReadRegistryValue, StringEndsAtItsFirstNul)
{
    const char data[] = "C:\\Tools\\msinfo32.exe\0stale bytes";
    std::string text = "old";
    ReadRegistryValue(RegistryString, data, sizeof data, text);
    EXPECT_EQ(text, "C:\\Tools\\msinfo32.exe");
}

TEST(ReadRegistryValue, StringWithoutNulStopsAtTheBytesReturned)
{
    const char data[] = {'a', 'b', 'c', 'X', 'Y'};
    std::string text;
    ReadRegistryValue(RegistryString, data, 3, text);
    EXPECT_EQ(text, "abc");
    ReadRegistryValue(RegistryString, data, 0, text);
    EXPECT_EQ(text, "");
}

TEST(ReadRegistryValue, NumberGivesItsDecimalValue)
{
    struct Case {
        unsigned char bytes[4];
        const char* text;
    };
    const Case cases[] = {{{0x34, 0x12, 0, 0}, "4660"},
                          {{0, 0, 0, 0}, "0"},
                          {{0x00, 0x01, 0x00, 0x00}, "256"},
                          {{0xff, 0xff, 0xff, 0xff}, "4294967295"}};
    for (const Case& c : cases) {
        std::string text = "old";
        ReadRegistryValue(RegistryNumber, reinterpret_cast<const char*>(c.bytes), 4, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(ReadRegistryValue, OtherTypesAndShortNumbersLeaveTheTextAlone)
{
    const char data[] = "%SystemRoot%\\x.exe";
    std::string text = "kept";
    ReadRegistryValue(2 /* expandable string */, data, sizeof data, text);
    EXPECT_EQ(text, "kept");
    ReadRegistryValue(3 /* binary */, data, sizeof data, text);
    EXPECT_EQ(text, "kept");
    ReadRegistryValue(RegistryNumber, data, 2, text);
    EXPECT_EQ(text, "kept");
}

} // namespace
} // namespace vantrel
