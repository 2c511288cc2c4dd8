// The system information launcher's pieces on Windows: the registry of
// advapi32 and a process started with CreateProcess.

#include "info/sysinfo.h"

#include "files/utf8.h"

#include "info/registry_value.h"

#include <windows.h>

#include <array>

namespace vantrel {
namespace {

// Values are read in UTF-16 units: room for 1023 characters and the NUL.
constexpr DWORD ValueBufferUnits = 1024;

// Predefined roots such as 0x80000002 are sign-extended into a handle.
HKEY RootHandle(std::uint32_t root)
{
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(root))));
}

// The launcher's strings are UTF-8; Windows is asked in its wide forms, so
// a path outside the 8-bit code page comes through whole.
std::wstring Wide(const std::string& text)
{
    const std::u16string units = Utf16FromUtf8(text);
    return {units.begin(), units.end()};
}

std::string Narrow(const std::wstring& text)
{
    return Utf8FromUtf16({reinterpret_cast<const char16_t*>(text.data()), text.size()});
}

bool Expand(std::wstring& text)
{
    const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (needed == 0)
        return false;
    std::wstring expanded(needed, L'\0');
    const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), needed);
    if (written == 0 || written > needed)
        return false;
    expanded.resize(written - 1);
    text = expanded;
    return true;
}

class WindowsSystemInfo : public SystemInfoPlatform {
public:
    bool GetKeyValue(std::uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                     std::string& KeyVal) override
    {
        KeyVal.clear();
        HKEY key = nullptr;
        // Read access only: a standard account may not ask for more here.
        if (RegOpenKeyExW(RootHandle(KeyRoot), Wide(KeyName).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        std::array<wchar_t, ValueBufferUnits> buffer{};
        DWORD size = sizeof buffer;
        DWORD type = 0;
        const LONG status = RegQueryValueExW(key, Wide(SubKeyRef).c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer.data()), &size);
        RegCloseKey(key);
        // A value larger than the buffer is ERROR_MORE_DATA: a failure too.
        std::u16string units;
        if (status != ERROR_SUCCESS ||
            !ReadRegistryValue(type, reinterpret_cast<const unsigned char*>(buffer.data()), size, units))
            return false;
        std::wstring text(units.begin(), units.end());
        if (type == REG_EXPAND_SZ && !Expand(text))
            return false;
        KeyVal = Narrow(text);
        return true;
    }

    bool FileExists(const std::string& path) override
    {
        const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool StartProgram(const std::string& path) override
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        // The program is named apart from its command line, so a path with
        // spaces cannot be read as another program plus arguments.
        const std::wstring program = Wide(path);
        std::wstring commandLine = L"\"" + program + L"\"";
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            return false;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> MakeSystemInfoPlatform() { return std::make_unique<WindowsSystemInfo>(); }

} // namespace vantrel
