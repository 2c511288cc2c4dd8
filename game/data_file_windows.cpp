#include "game/data_file.h"

#include "data_file_internal.h"

#include <windows.h>

namespace vantrel {
namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { CloseHandle(handle_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

} // namespace

std::string ReadDataFile(const std::filesystem::path& file, std::string_view name, std::size_t limit)
{
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS, which is not passed:
    // a folder fails here (access denied) and is told by its attributes.
    // What does open is checked on the open handle: a device or a pipe opens,
    // but is no file on a disk.
    const HANDLE opened = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            RefuseMissing(name, file);
        const DWORD attributes = GetFileAttributesW(file.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            RefuseNotRegular(name, file, "a folder");
        RefuseUnreadable(name, file, "could not be opened");
    }
    const Handle channel(opened);
    if (GetFileType(channel.get()) != FILE_TYPE_DISK)
        RefuseNotRegular(name, file, "a device or a pipe");
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(channel.get(), &information))
        RefuseUnreadable(name, file, "could not be opened");
    const unsigned long long size =
        (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > limit)
        RefuseTooLarge(name, file, size, limit);

    return ReadToEnd(name, file, size, limit, [&](char* into, std::size_t room) -> long long {
        DWORD got = 0;
        if (!ReadFile(channel.get(), into, static_cast<DWORD>(room), &got, nullptr))
            return -1;
        return got;
    });
}

} // namespace vantrel
