#include "game/program_folder.h"

#include "game/data_file.h"
#include "game/data_file_error.h"

#include <system_error>

namespace vantrel {

// The bytes of the link are the real path whatever they encode, so a folder
// whose name is not UTF-8 is found as well as any other.
std::filesystem::path ProgramDirectory()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw DataFileError("The program's folder cannot be found: /proc/self/exe cannot be read (" + error.message() +
                            ").");
    if (!executable.is_absolute() || !executable.has_parent_path() || !executable.has_filename())
        throw DataFileError("The program's folder cannot be found: the system names the program \"" +
                            ShownPath(executable) + "\".");
    return executable.parent_path();
}

} // namespace vantrel
