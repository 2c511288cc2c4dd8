#pragma once

namespace vantrel::PublisherAddress {

// Where the publisher is to be found. The publisher's name and home page
// come from the project (ui/basics/version.h).
inline constexpr const char* Street = "12 Lantern Row";
inline constexpr const char* City = "Ely, NV 89301";
inline constexpr const char* Telephone = "555-0142";

} // namespace vantrel::PublisherAddress
