#pragma once

#include <filesystem>

namespace vantrel {

// The folder that holds the executable, as the file system names it: every
// data file is looked up there. When the system cannot say, throws
// DataFileError naming the problem.
std::filesystem::path ProgramDirectory();

} // namespace vantrel
