#pragma once

#include <cstddef>
#include <string_view>

// The messages of the data file reader, shared by its per-system halves.
namespace vantrel {

class ProgramFolder;

// Each names the data file at appended in folder, with where it is now: the
// folder's path is asked for only here, once there is something to say.
[[noreturn]] void RefuseMissing(const ProgramFolder& folder, std::string_view appended);
// kind: "a folder", "a named pipe", ...
[[noreturn]] void RefuseNotRegular(const ProgramFolder& folder, std::string_view appended, std::string_view kind);
// what: "could not be opened", ...; reason: the system's words for it.
[[noreturn]] void RefuseUnreadable(const ProgramFolder& folder, std::string_view appended, std::string_view what,
                                   std::string_view reason);
// size: what the file was seen to hold; more than limit when only that is known.
[[noreturn]] void RefuseTooLarge(const ProgramFolder& folder, std::string_view appended, unsigned long long size,
                                 std::size_t limit);

// The file's name, from the way it is appended to the folder ("/red.bmp").
std::string_view FileName(std::string_view appended);

} // namespace vantrel
