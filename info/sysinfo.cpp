#include "info/sysinfo.h"

namespace vantrel {
namespace {

// The tool's path: the one the registry's first entry names, as it stands,
// or else MSINFO32.EXE in the folder the second names, if it is there;
// empty when neither gives one.
std::string FindSysInfo(SystemInfoPlatform& platform)
{
    std::string path;
    if (platform.GetKeyValue(LocalMachineRoot, MsInfoKey, MsInfoValue, path))
        return path;
    std::string folder;
    if (platform.GetKeyValue(LocalMachineRoot, MsInfoLocationKey, MsInfoLocationValue, folder)) {
        const std::string candidate = folder + MsInfoProgram;
        if (platform.FileExists(candidate))
            return candidate;
    }
    return {};
}

} // namespace

// The one place where the program catches errors itself: whatever fails on
// the way, the player hears only that the tool is unavailable.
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
