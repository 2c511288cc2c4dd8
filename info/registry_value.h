#pragma once

#include <cstddef>
#include <string>

namespace vantrel {

inline constexpr unsigned long RegistryString = 1; // REG_SZ
inline constexpr unsigned long RegistryNumber = 4; // REG_DWORD

// Turns the bytes a registry query returned into text. A string ends at its
// first NUL and never runs past the bytes returned, since registry strings
// need not be NUL-terminated; a 32-bit number gives its decimal value. Any
// other type leaves the text as it was.
void ReadRegistryValue(unsigned long type, const char* data, std::size_t size, std::string& text);

} // namespace vantrel
