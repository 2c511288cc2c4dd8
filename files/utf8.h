#pragma once

#include <string>
#include <string_view>

// Text as the program hands it between the file system, the registry and the
// screen: UTF-8 inside, UTF-16 where Windows asks for it. What is not valid
// becomes U+FFFD, one for each byte or unit that is not part of a valid
// sequence, so that nothing is silently dropped.
namespace vantrel {

// The bytes, with every byte that is not part of a valid UTF-8 sequence
// shown as U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// How ShownText treats the breaks between lines: as a control character
// like the others, or as breaks (LF, and CR LF, which becomes LF; a tab stays
// a tab too).
enum class LineBreaks { Escaped, Kept };

// The bytes as a message shows them, on a terminal or in a box: valid UTF-8
// (as ValidUtf8 makes it), with every control character escaped, so that
// none reaches the terminal or the box raw: \n, \t, \x1B for the C0 ones
// and DEL, \u009B for the C1 ones, which some terminals obey as the escape
// sequences they stand for.
std::string ShownText(std::string_view bytes, LineBreaks breaks);

// The byte as two hexadecimal digits, capitals: "1B".
std::string HexDigits(unsigned char byte);

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

} // namespace vantrel
