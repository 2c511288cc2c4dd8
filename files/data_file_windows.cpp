#include "files/data_file.h"

#include "data_file_internal.h"
#include "files/program_folder.h"
#include "files/utf8.h"

#include <windows.h>

#include <string>

namespace vantrel {
namespace {

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { CloseHandle(handle_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Raw() const { return handle_; }

private:
    HANDLE handle_;
};

// Windows's own words for an error, in the language it speaks to the player.
std::string Reason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string reason(reinterpret_cast<const char16_t*>(text), length);
    LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == u'\r' || reason.back() == u'\n' || reason.back() == u'.' || reason.back() == u' '))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(error) : Utf8FromUtf16(reason);
}

} // namespace

std::string ReadDataFile(const ProgramFolder& folder, std::string_view appended, std::size_t limit)
{
    const std::filesystem::path file = folder.PathOf(appended);
    // Opening a folder needs FILE_FLAG_BACKUP_SEMANTICS, which is not passed:
    // a folder fails here (access denied) and is told by its attributes.
    // What does open is checked on the open handle: a device or a pipe opens,
    // but is no file on a disk. A file another program holds (an oplock) is
    // waited for by the system itself.
    const HANDLE opened = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            RefuseMissing(folder, appended);
        const DWORD attributes = GetFileAttributesW(file.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            RefuseNotRegular(folder, appended, "a folder");
        RefuseUnreadable(folder, appended, "could not be opened", Reason(error));
    }
    const Handle channel(opened);
    if (GetFileType(channel.Raw()) != FILE_TYPE_DISK)
        RefuseNotRegular(folder, appended, "a device or a pipe");
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(channel.Raw(), &information))
        RefuseUnreadable(folder, appended, "could not be opened", Reason(GetLastError()));
    const unsigned long long size =
        (static_cast<unsigned long long>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > limit)
        RefuseTooLarge(folder, appended, size, limit);

    return ReadOpenFile(folder, appended, size, limit, [&](char* into, std::size_t room) -> ReadResult {
        DWORD got = 0;
        if (!ReadFile(channel.Raw(), into, static_cast<DWORD>(room), &got, nullptr))
            return ReadResult::Failed(Reason(GetLastError()));
        return ReadResult::Read(got);
    });
}

} // namespace vantrel
