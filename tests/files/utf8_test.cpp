#include "files/utf8.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Utf8, RoundTripsThroughUtf16)
{
    const std::string utf8 = "C:\\Syst\xC3\xA8me \xE5\xB7\xA5\xE5\x85\xB7\\\xF0\x9F\x8E\xB2.exe";
    const std::u16string utf16 = u"C:\\Syst\u00E8me \u5DE5\u5177\\\U0001F3B2.exe";
    EXPECT_EQ(Utf16FromUtf8(utf8), utf16);
    EXPECT_EQ(Utf8FromUtf16(utf16), utf8);
    EXPECT_EQ(ValidUtf8(utf8), utf8);
}

// Whatever does not convert is one U+FFFD a byte, the same whether the text
// goes to the screen as UTF-8 or to Windows as UTF-16.
TEST(Utf8, ReplacesEachByteThatIsNotPartOfAValidSequence)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a Latin-1 byte", "a\xE9z", u"a\uFFFDz"},
        {"an overlong form", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"a sequence cut short", "\xE5\xB7", u"\uFFFD\uFFFD"},
        {"a surrogate written in UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a lone continuation byte", "x\x80y", u"x\uFFFDy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16FromUtf8(c.bytes), c.utf16) << c.what;
        EXPECT_EQ(ValidUtf8(c.bytes), Utf8FromUtf16(c.utf16)) << c.what;
    }
    EXPECT_EQ(Utf8FromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx") << "a lone surrogate";
}

} // namespace
} // namespace vantrel
