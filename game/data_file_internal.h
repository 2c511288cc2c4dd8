#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The messages of the data file reader, shared by its per-system halves.
namespace vantrel {

[[noreturn]] void RefuseMissing(std::string_view name, const std::filesystem::path& file);
// kind: "a folder", "a named pipe", ...
[[noreturn]] void RefuseNotRegular(std::string_view name, const std::filesystem::path& file, std::string_view kind);
[[noreturn]] void RefuseUnreadable(std::string_view name, const std::filesystem::path& file, std::string_view why);
// size: what the file was seen to hold; more than limit when only that is known.
[[noreturn]] void RefuseTooLarge(std::string_view name, const std::filesystem::path& file, unsigned long long size,
                                 std::size_t limit);

// Reads an open file of the given size to its end through read (which
// returns the bytes it put at into, 0 at the end, or -1). A file that grows
// past limit meanwhile is refused as too large.
std::string ReadToEnd(std::string_view name, const std::filesystem::path& file, unsigned long long size,
                      std::size_t limit, const std::function<long long(char* into, std::size_t room)>& read);

} // namespace vantrel
