#include "game/program_folder.h"

#include "game/data_file.h"
#include "game/data_file_error.h"

#include <windows.h>

#include <string>

namespace vantrel {

// The wide form gives the path whatever characters it holds, in or out of
// the system's 8-bit code page.
std::filesystem::path ProgramDirectory()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            throw DataFileError("The program's folder cannot be found: Windows does not name the program (error " +
                                std::to_string(GetLastError()) + ").");
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        if (name.size() >= 32768)
            throw DataFileError("The program's folder cannot be found: its path is too long.");
        name.resize(name.size() * 2);
    }
    const std::filesystem::path executable(name);
    if (!executable.is_absolute() || !executable.has_parent_path())
        throw DataFileError("The program's folder cannot be found: Windows names the program \"" +
                            ShownPath(executable) + "\".");
    return executable.parent_path();
}

} // namespace vantrel
