#pragma once

namespace vantrel::Publisher {

// The publisher's own data. The host is a reserved example domain, so no
// real site is ever opened by mistake.
inline constexpr const char* Street = "12 Lantern Row";
inline constexpr const char* City = "Ely, NV 89301";
inline constexpr const char* Telephone = "555-0142";
inline constexpr const char* HomePage = "http://www.orlwick.example";

} // namespace vantrel::Publisher
