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

// The byte as two hexadecimal digits, capitals: "1B".
std::string HexDigits(unsigned char byte);

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

} // namespace vantrel
