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

// Every control character is escaped, in either way of showing text; where
// line breaks are kept, LF and CR LF break lines (as LF) and a tab stays,
// and a lone CR, which would write over the line, is escaped as the rest.
TEST(Utf8, ShownTextEscapesEveryControlCharacter)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string escaped; // LineBreaks::Escaped
        std::string kept;    // LineBreaks::Kept
    };
    const Case cases[] = {
        {"plain text", "Sp\xC3\xA9l \xE5\xB7\xA5", "Sp\xC3\xA9l \xE5\xB7\xA5", "Sp\xC3\xA9l \xE5\xB7\xA5"},
        {"an escape sequence", "a\x1B[31mb", "a\\x1B[31mb", "a\\x1B[31mb"},
        {"NUL, BEL and DEL", std::string("\0\a\x7F", 3), "\\x00\\x07\\x7F", "\\x00\\x07\\x7F"},
        {"C1's CSI, in UTF-8", "a\xC2\x9B[31mb", "a\\u009B[31mb", "a\\u009B[31mb"},
        {"C1's last and the first after it", "\xC2\x9F\xC2\xA0", "\\u009F\xC2\xA0", "\\u009F\xC2\xA0"},
        {"line breaks", "one\ntwo\r\nthree", "one\\ntwo\\x0D\\nthree", "one\ntwo\nthree"},
        {"a tab", "a\tb", "a\\tb", "a\tb"},
        {"a lone CR", "one\rtwo\r", "one\\x0Dtwo\\x0D", "one\\x0Dtwo\\x0D"},
        {"CR CR LF", "a\r\r\nb", "a\\x0D\\x0D\\nb", "a\\x0D\nb"},
        {"a byte that is not UTF-8", "a\x9B-b", "a\xEF\xBF\xBD-b", "a\xEF\xBF\xBD-b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownText(c.bytes, LineBreaks::Escaped), c.escaped) << c.what;
        EXPECT_EQ(ShownText(c.bytes, LineBreaks::Kept), c.kept) << c.what;
    }
}

} // namespace
} // namespace vantrel
