#include "files/data_file.h"

#include "data_file_internal.h"
#include "files/data_file_error.h"
#include "files/program_folder.h"
#include "files/utf8.h"

#include <cassert>

namespace vantrel {

// A control character would break the message or hide in it: a newline in a
// folder's name reads as the box's own line break.
std::string ShownPath(const std::filesystem::path& file)
{
    const std::u8string u8 = file.u8string();
    return ShownText({reinterpret_cast<const char*>(u8.data()), u8.size()}, LineBreaks::Escaped);
}

namespace {

// Where the file is now, as a message shows it.
std::string Where(const ProgramFolder& folder, std::string_view appended) { return ShownPath(folder.PathOf(appended)); }

} // namespace

// In a folder deleted meanwhile every file is missing: the folder is what
// to name.
void RefuseMissing(const ProgramFolder& folder, std::string_view appended)
{
    if (folder.Deleted())
        throw DataFileError(std::string(FileName(appended)) + " is missing: the program's folder, " +
                            ShownPath(folder.Path()) + ", has been deleted.");
    throw DataFileError(std::string(FileName(appended)) + " is missing: " + Where(folder, appended) +
                        " was not found.");
}

void RefuseNotRegular(const ProgramFolder& folder, std::string_view appended, std::string_view kind)
{
    throw DataFileError(std::string(FileName(appended)) + " is not a regular file: " + Where(folder, appended) +
                        " is " + std::string(kind) + ".");
}

void RefuseUnreadable(const ProgramFolder& folder, std::string_view appended, std::string_view what,
                      std::string_view reason)
{
    throw DataFileError(std::string(FileName(appended)) + " cannot be read: " + Where(folder, appended) + " " +
                        std::string(what) + " (" + std::string(reason) + ").");
}

void RefuseTooLarge(const ProgramFolder& folder, std::string_view appended, unsigned long long size, std::size_t limit)
{
    throw DataFileError(std::string(FileName(appended)) + " is too large: " + Where(folder, appended) + " holds " +
                        (size > limit ? std::to_string(size) : "more than " + std::to_string(limit)) +
                        " bytes; the limit is " + std::to_string(limit) + " bytes.");
}

void RefuseOutOfMemory(const ProgramFolder& folder, std::string_view appended)
{
    throw DataFileError(std::string(FileName(appended)) + " cannot be read: memory ran out while reading " +
                        Where(folder, appended) + ".");
}

std::string_view FileName(std::string_view appended)
{
    assert(appended.size() > 1 && appended.front() == '/' && "a data file is named with the slash that joins it on");
    return appended.substr(1);
}

std::string ReadOpenFile(const ProgramFolder& folder, std::string_view appended, unsigned long long size,
                         std::size_t limit, const ReadFunction& read)
{
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t filled = 0;
    int interruptions = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit)
                RefuseTooLarge(folder, appended, 0, limit);
            bytes.resize(limit + 1);
        }
        const ReadResult got = read(bytes.data() + filled, bytes.size() - filled);
        if (got.interrupted) {
            if (++interruptions == MaxInterruptions)
                RefuseUnreadable(folder, appended, "could not be read",
                                 "interrupted " + std::to_string(MaxInterruptions) + " times in a row");
            continue;
        }
        interruptions = 0;
        if (!got.failure.empty())
            RefuseUnreadable(folder, appended, "could not be read to its end", got.failure);
        if (got.bytes == 0)
            break;
        filled += got.bytes;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace vantrel
