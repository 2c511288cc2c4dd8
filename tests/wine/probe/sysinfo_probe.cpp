// Runs the Windows launcher code from the command line, for the Wine tests:
//   sysinfo_probe get KEY VALUE   prints "true|text" or "false|text"
//   sysinfo_probe start           runs StartSysInfo, printing each message
//                                 as "message|text", then "done"

#include "info/sysinfo.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class PrintedMessages : public vantrel::MessageService {
public:
    void ShowMessage(const std::string& text) override { std::printf("message|%s\n", text.c_str()); }
};

} // namespace

int main(int argc, char** argv)
{
    const auto platform = vantrel::MakeSystemInfoPlatform();
    if (argc == 4 && std::strcmp(argv[1], "get") == 0) {
        std::string text = "unchanged";
        const bool found = platform->GetKeyValue(vantrel::LocalMachineRoot, argv[2], argv[3], text);
        std::printf("%s|%s\n", found ? "true" : "false", text.c_str());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "start") == 0) {
        PrintedMessages messages;
        vantrel::StartSysInfo(*platform, messages);
        std::printf("done\n");
        return 0;
    }
    std::fprintf(stderr, "usage: sysinfo_probe get KEY VALUE | sysinfo_probe start\n");
    return 2;
}
