#include "info/sysinfo.h"

namespace vantrel {
namespace {

// The tool's path, or empty when the registry names none that exists.
std::string FindSysInfo(SystemInfoPlatform& platform)
{
    std::string path;
    if (platform.GetKeyValue(HKEY_LOCAL_MACHINE_ROOT, MsInfoKey, MsInfoValue, path))
        return path;
    std::string folder;
    if (platform.GetKeyValue(HKEY_LOCAL_MACHINE_ROOT, MsInfoLocationKey, MsInfoLocationValue, folder)) {
        const std::string candidate = folder + MsInfoProgram;
        if (platform.FileExists(candidate))
            return candidate;
    }
    return {};
}

} // namespace

void StartSysInfo(SystemInfoPlatform& platform, MessageService& messages)
{
    bool started = false;
    try {
        const std::string path = FindSysInfo(platform);
        started = !path.empty() && platform.StartProgram(path);
    } catch (...) {
        started = false;
    }
    if (!started)
        messages.ShowMessage(SysInfoUnavailable);
}

} // namespace vantrel
