#include "files/program_folder.h"

#include "files/data_file.h"
#include "files/data_file_error.h"

#include <windows.h>

#include <string>
#include <utility>

namespace vantrel {

// The wide form gives the path whatever characters it holds, in or out of
// the system's 8-bit code page.
ProgramFolder ProgramFolder::OfThisProgram()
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
    return ProgramFolder(executable.parent_path());
}

// Windows keeps a running program's folder where it is: its name is enough.
ProgramFolder::ProgramFolder(const std::filesystem::path& path) : path_(path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw DataFileError("The program's folder cannot be opened: " + ShownPath(path) + " is not a folder.");
}

ProgramFolder::~ProgramFolder() = default;
ProgramFolder::ProgramFolder(ProgramFolder&& other) noexcept = default;
ProgramFolder& ProgramFolder::operator=(ProgramFolder&& other) noexcept = default;

std::filesystem::path ProgramFolder::Path() const { return path_; }

// Windows deletes no folder that holds a running program.
bool ProgramFolder::Deleted() const { return false; }

std::filesystem::path ProgramFolder::PathOf(std::string_view appended) const
{
    std::filesystem::path file = path_;
    file += std::filesystem::path(std::string(appended));
    return file;
}

} // namespace vantrel
