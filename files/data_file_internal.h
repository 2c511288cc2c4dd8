#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

// The messages of the data file reader, shared by its per-system halves.
namespace vantrel {

[[noreturn]] void RefuseMissing(std::string_view name, const std::filesystem::path& file);
// kind: "a folder", "a named pipe", ...
[[noreturn]] void RefuseNotRegular(std::string_view name, const std::filesystem::path& file, std::string_view kind);
// what: "could not be opened", ...; reason: the system's words for it.
[[noreturn]] void RefuseUnreadable(std::string_view name, const std::filesystem::path& file, std::string_view what,
                                   std::string_view reason);
// size: what the file was seen to hold; more than limit when only that is known.
[[noreturn]] void RefuseTooLarge(std::string_view name, const std::filesystem::path& file, unsigned long long size,
                                 std::size_t limit);

// The file's name, from the way it is appended to the folder ("/red.bmp").
std::string_view FileName(std::string_view appended);

} // namespace vantrel
