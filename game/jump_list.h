#pragma once

#include "game/triangle.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vantrel {

class ProgramFolder;

inline constexpr int MaxJumps = 40;
// The jump list's file, as it is appended to the program's folder.
inline constexpr const char* JumpListFile = "/mpeg.dat";
// 40 records of "15,15,15" and a CR LF take 400 bytes; the limit leaves room
// for the most generous spacing and blank lines, and guards against an
// endless file: a longer one is refused before it is read.
inline constexpr std::size_t MaxJumpListBytes = 64 * 1024;

// Three parallel tables with slots 0..40: record k of mpeg.dat lands in
// slot k. Slot 0 and every slot after the last record hold 0, which matches
// no hole.
struct JumpList {
    std::array<int, MaxJumps + 1> from{};
    std::array<int, MaxJumps + 1> to{};
    std::array<int, MaxJumps + 1> over{};
    int count = 0;
};

// Reads the text of mpeg.dat: values separated by commas or line ends, taken
// three at a time as from-hole, to-hole, jumped hole. Throws DataFileError
// naming the line and the text at fault.
JumpList ParseJumpList(std::string_view text);

// Reads mpeg.dat in the folder and parses it; a missing file, one that is not
// a regular file or one over MaxJumpListBytes throws DataFileError as well.
JumpList ReadJumpListFile(const ProgramFolder& folder);

} // namespace vantrel
