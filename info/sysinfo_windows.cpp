// The system information launcher's pieces on Windows: the registry of
// advapi32 and a process started with CreateProcess.

#include "registry_value.h"
#include "sysinfo.h"

#include <windows.h>

#include <array>

namespace vantrel {
namespace {

constexpr DWORD ValueBufferSize = 1024;

// Predefined roots such as 0x80000002 are sign-extended into a handle.
HKEY RootHandle(std::uint32_t root)
{
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<LONG>(root))));
}

class WindowsSystemInfo : public SystemInfoPlatform {
public:
    bool GetKeyValue(std::uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                     std::string& KeyVal) override
    {
        HKEY key = nullptr;
        // Read access only: a standard account may not ask for more here.
        if (RegOpenKeyExA(RootHandle(KeyRoot), KeyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            KeyVal.clear();
            return false;
        }
        std::array<char, ValueBufferSize> buffer{};
        DWORD size = ValueBufferSize;
        DWORD type = 0;
        const LONG status =
            RegQueryValueExA(key, SubKeyRef.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
        RegCloseKey(key);
        // A value larger than the buffer is ERROR_MORE_DATA: a failure too.
        if (status != ERROR_SUCCESS) {
            KeyVal.clear();
            return false;
        }
        ReadRegistryValue(type, buffer.data(), size, KeyVal);
        return true;
    }

    bool FileExists(const std::string& path) override
    {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool StartProgram(const std::string& path) override
    {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        // The program is named apart from its command line, so a path with
        // spaces cannot be read as another program plus arguments.
        std::string commandLine = "\"" + path + "\"";
        if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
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
