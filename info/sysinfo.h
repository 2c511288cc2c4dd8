#pragma once

#include "game/message_service.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantrel {

inline constexpr std::uint32_t LocalMachineRoot = 0x80000002;
inline constexpr const char* MsInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* MsInfoValue = "PATH";
inline constexpr const char* MsInfoLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* MsInfoLocationValue = "MSINFO";
inline constexpr const char* MsInfoProgram = "\\MSINFO32.EXE";
inline constexpr const char* SysInfoUnavailable = "System Information Is Unavailable At This Time";

// What the system information launcher needs from the system: one
// implementation per platform, chosen by the build.
class SystemInfoPlatform {
public:
    virtual ~SystemInfoPlatform() = default;

    // Reads the value SubKeyRef of the key KeyName under the root KeyRoot as
    // text into KeyVal. On failure KeyVal is emptied and false returned.
    virtual bool GetKeyValue(std::uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                             std::string& KeyVal) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    // Starts the program at path as a process of its own, its window shown
    // normally, without waiting for it. No shell reads the path.
    virtual bool StartProgram(const std::string& path) = 0;
};

std::unique_ptr<SystemInfoPlatform> MakeSystemInfoPlatform();

// Finds the system information tool and starts it; whenever nothing is
// started, for whatever reason, says so in the one message.
void StartSysInfo(SystemInfoPlatform& platform, MessageService& messages);

} // namespace vantrel
