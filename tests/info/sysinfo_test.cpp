/*
 * Tests how the launcher chooses between two registry entries, with a platform that answers from
 * memory in place of a registry, files and processes. Each table row fills in the platform and
 * runs the launcher once, then compares the programs it tried to start and the messages it gave. A
 * last test reads the log of lookups to see which entries were asked for.
 */
#include "info/sysinfo.h"

#include "tests/support/recorders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace vantrel {
namespace {

// Registry entries, files and program starts as a test scripts them.
class ScriptedPlatform : public SystemInfoPlatform {
public:
    bool GetKeyValue(std::uint32_t root, const std::string& key, const std::string& value, std::string& text) override
    {
        // Logged before anything can fail, so refused lookups are recorded as well.
        consulted.push_back(key + "|" + value);
        if (throwOnLookup)
            throw std::runtime_error("registry refused");
        const auto found = entries.find(key + "|" + value);
        // An entry counts only under the local machine root. Asking under another root fails even
        // when the key and value match.
        if (root != LocalMachineRoot || found == entries.end()) {
            text.clear();
            return false;
        }
        text = found->second;
        return true;
    }
    // The match is exact, letter case included, so the launcher has to ask for MSINFO32.EXE in
    // capitals.
    bool FileExists(const std::string& path) override { return files.count(path) > 0; }
    bool StartProgram(const std::string& path) override
    {
        // Logged whether or not the start works, so a failed start still counts as an attempt.
        started.push_back(path);
        return startWorks;
    }

    std::map<std::string, std::string> entries;
    std::set<std::string> files;
    bool startWorks = true;
    bool throwOnLookup = false;
    std::vector<std::string> consulted;
    std::vector<std::string> started;
};

// Joined with "|" just as GetKeyValue joins its key and value. A different form would never be
// found.
const std::string Entry1 = std::string(MsInfoKey) + "|PATH";
const std::string Entry2 = std::string(MsInfoLocationKey) + "|MSINFO";

struct Case {
    const char* name;
    std::map<std::string, std::string> entries;
    std::set<std::string> files;
    bool startWorks;
    bool throwOnLookup;
    std::vector<std::string> attempted; // the programs the launcher tried to start
    bool unavailable;                   // the message is due
    // GoogleTest calls this to print a row, which then appears under its name in reports.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class StartSysInfoCases : public testing::TestWithParam<Case> {};

TEST_P(StartSysInfoCases, StartsTheToolOrSaysItIsUnavailable)
{
    const Case& c = GetParam();
    ScriptedPlatform platform;
    platform.entries = c.entries;
    platform.files = c.files;
    platform.startWorks = c.startWorks;
    platform.throwOnLookup = c.throwOnLookup;
    test::RecordingMessages messages;

    // An exception from the lookup has to be dealt with inside this call. If it came out, the
    // LookupThrows row would fail before its message was checked.
    StartSysInfo(platform, messages);

    EXPECT_EQ(platform.started, c.attempted);
    if (c.unavailable)
        EXPECT_EQ(messages.shown, std::vector<std::string>{"System Information Is Unavailable At This Time"});
    else
        EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Registry, StartSysInfoCases,
    testing::Values(
        Case{"FirstEntry",
             {{Entry1, "C:\\MS\\msinfo32.exe"}, {Entry2, "C:\\Other"}},
             {},
             true,
             false,
             {"C:\\MS\\msinfo32.exe"},
             false},
        Case{"FolderWithTheTool",
             {{Entry2, "C:\\Shared"}},
             {"C:\\Shared\\MSINFO32.EXE"},
             true,
             false,
             {"C:\\Shared\\MSINFO32.EXE"},
             false},
        Case{"FolderWithoutTheTool", {{Entry2, "C:\\Shared"}}, {"C:\\Shared\\OTHER.EXE"}, true, false, {}, true},
        Case{"NoEntry", {}, {}, true, false, {}, true},
        Case{"StartFails", {{Entry1, "C:\\MS\\msinfo32.exe"}}, {}, false, false, {"C:\\MS\\msinfo32.exe"}, true},
        Case{"EmptyPath", {{Entry1, ""}}, {}, true, false, {}, true},
        Case{"LookupThrows", {{Entry1, "C:\\MS\\msinfo32.exe"}}, {}, true, true, {}, true}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(StartSysInfo, FirstEntryFoundLeavesTheSecondUnread)
{
    ScriptedPlatform platform;
    platform.entries = {{Entry1, "C:\\MS\\msinfo32.exe"}};
    test::RecordingMessages messages;
    StartSysInfo(platform, messages);
    // Comparing the whole log also shows that the first entry was read just once.
    EXPECT_EQ(platform.consulted, std::vector<std::string>{Entry1});
}

} // namespace
} // namespace vantrel
