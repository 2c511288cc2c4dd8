#include "files/program_folder.h"

#include "files/data_file.h"
#include "files/data_file_error.h"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <link.h>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace vantrel {
namespace {

// Whether the program was started through its dynamic loader, as in
// "/lib64/ld-linux-x86-64.so.2 FOLDER/vantrel": the system then started the
// loader as the program, and /proc/self/exe names the loader. Where the
// system starts a program that names a loader (PT_INTERP), it loads the
// loader itself and says where (AT_BASE); a loader started as the program
// has none of its own, and the system says 0.
bool StartedThroughItsLoader()
{
    if (getauxval(AT_BASE) != 0)
        return false;
    bool namesALoader = false;
    // The first object the dynamic loader lists is the program.
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* found) {
            for (ElfW(Half) k = 0; k < object->dlpi_phnum; ++k)
                if (object->dlpi_phdr[k].p_type == PT_INTERP)
                    *static_cast<bool*>(found) = true;
            return 1;
        },
        &namesALoader);
    return namesALoader;
}

} // namespace

// The bytes of the link are the real path whatever they encode, so a folder
// whose name is not UTF-8 is found as well as any other.
ProgramFolder ProgramFolder::OfThisProgram()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw DataFileError("The program's folder cannot be found: /proc/self/exe cannot be read (" + error.message() +
                            ").");
    if (!executable.is_absolute() || !executable.has_parent_path() || !executable.has_filename())
        throw DataFileError("The program's folder cannot be found: the system names the program \"" +
                            ShownPath(executable) + "\".");
    // The path it was started by, which the loader had, may by now name
    // another file or none: the folder is not looked for there.
    if (StartedThroughItsLoader())
        throw DataFileError("The program's folder cannot be found: it was started through its dynamic loader, " +
                            ShownPath(executable) +
                            ", which the system names as the program. Start the program "
                            "itself.");
    return ProgramFolder(executable.parent_path());
}

// Opened as a place to open files in, not to read: no permission to list the
// folder is needed.
ProgramFolder::ProgramFolder(const std::filesystem::path& path) : path_(path)
{
    descriptor_ = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0)
        throw DataFileError("The program's folder cannot be opened: " + ShownPath(path) + " (" +
                            std::generic_category().message(errno) + ").");
}

ProgramFolder::~ProgramFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

ProgramFolder::ProgramFolder(ProgramFolder&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1))
{
}

ProgramFolder& ProgramFolder::operator=(ProgramFolder&& other) noexcept
{
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        path_ = std::move(other.path_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

// The system follows the folder wherever it goes; the name it was found by
// serves when the system cannot say. A folder that has been deleted the
// system names where it was, with " (deleted)" after it, which is no part
// of its name.
std::filesystem::path ProgramFolder::Path() const
{
    std::error_code error;
    const std::filesystem::path now =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor_), error);
    if (error || !now.is_absolute())
        return path_;
    constexpr std::string_view Suffix = " (deleted)";
    const std::string& name = now.native();
    if (name.ends_with(Suffix) && Deleted())
        return name.substr(0, name.size() - Suffix.size());
    return now;
}

// A folder the system has removed has no link left to it.
bool ProgramFolder::Deleted() const
{
    struct stat seen = {};
    return ::fstat(descriptor_, &seen) == 0 && seen.st_nlink == 0;
}

std::filesystem::path ProgramFolder::PathOf(std::string_view appended) const
{
    std::filesystem::path file = Path();
    file += appended;
    return file;
}

} // namespace vantrel
