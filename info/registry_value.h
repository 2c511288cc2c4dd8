#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

inline constexpr unsigned long RegistryString = 1;           // REG_SZ
inline constexpr unsigned long RegistryExpandableString = 2; // REG_EXPAND_SZ
inline constexpr unsigned long RegistryNumber = 4;           // REG_DWORD

// Turns the bytes a wide registry query returned into text. A string, plain
// or expandable, is UTF-16: it ends at its first NUL and never runs past the
// bytes returned, since registry strings need not be NUL-terminated. A 32-bit
// number gives its decimal value. Any other type, or a number of fewer than
// four bytes, is a failed read: false, and the text is left as it was.
bool ReadRegistryValue(unsigned long type, const unsigned char* data, std::size_t size, std::u16string& text);

} // namespace vantrel
