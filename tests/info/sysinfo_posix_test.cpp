/*
 * Runs the system information launcher against real programs: small scripts placed in a folder
 * that PATH points to. Each script leaves a marker file when it runs, and the tests tell from the
 * markers which tool was started and with which arguments. The tools run as processes of their
 * own, so a marker has to be waited for. Messages go to a recorder, where an empty list means that
 * the player was told nothing.
 */
#include "info/sysinfo.h"
#include "tests/support/recorders.h"
#include "tests/support/stand_in_path.h"
#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel {
namespace {

// A PATH of the test's own, and no desktop named, put back afterwards.
class TempPath : public testing::Test {
protected:
    // A tool that leaves a marker file when it runs, holding its arguments.
    std::filesystem::path FakeTool(const std::string& name)
    {
        // The marker's name is the tool's with ".ran" added, so hardinfo leaves hardinfo.ran. With
        // no arguments it holds "ran " with the space kept, which is what the tables below expect.
        const auto marker = bin.Path() / (name + ".ran");
        path.Script(name, "echo \"ran $*\" > '" + marker.string() + "'");
        return marker;
    }
    // A tool that is there but cannot start: its interpreter is missing.
    void BrokenTool(const std::string& name) { path.Broken(name); }
    void ClearPath() { path.Clear(); }
    bool Ran(const std::string& name)
    {
        const auto marker = bin.Path() / (name + ".ran");
        // The shell creates the file before echo writes to it, so a marker that exists may still
        // be empty. The size is asked for only once the file exists, as file_size throws on a
        // missing one.
        return QTest::qWaitFor(
            [&] { return std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0; }, 5000);
    }

    // Must stay above bin, which refers into it: members are set up in the order they are
    // declared.
    test::StandInPath path;
    const test::TempFolder& bin = path.bin;
    // In the order they are tried when the desktop has no say.
    const std::vector<std::string> every{"kinfocenter", "gnome-control-center", "xfce4-about", "hardinfo2", "hardinfo"};
    test::RecordingMessages messages;
    std::unique_ptr<SystemInfoPlatform> platform = MakeSystemInfoPlatform();
};

TEST_F(TempPath, ToolOnThePathIsStarted)
{
    const auto marker = FakeTool("hardinfo");
    StartSysInfo(*platform, messages);
    EXPECT_TRUE(messages.shown.empty());
    // Existence is enough here, as the marker's content is not read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(marker); }, 5000)) << "the tool did not run";
}

// Each row: the tools on PATH, the one that starts, and how it was called.
struct ToolChoice {
    std::vector<std::string> onPath;
    std::string started;
    std::string calledWith;
};

TEST_F(TempPath, FirstOfTheKnownToolsStartsWithItsArguments)
{
    // Each row leaves out the tool that won the row before, so the next in order has to win. The
    // tools are listed from last choice to first, so taking them in the order they were made would
    // fail. Only gnome-control-center is given an argument.
    const ToolChoice choices[] = {
        {{"hardinfo", "hardinfo2", "xfce4-about", "gnome-control-center", "kinfocenter"}, "kinfocenter", "ran "},
        {{"hardinfo", "hardinfo2", "xfce4-about", "gnome-control-center"}, "gnome-control-center", "ran info-overview"},
        {{"hardinfo", "hardinfo2", "xfce4-about"}, "xfce4-about", "ran "},
        {{"hardinfo", "hardinfo2"}, "hardinfo2", "ran "},
        {{"hardinfo"}, "hardinfo", "ran "},
    };
    for (const ToolChoice& choice : choices) {
        // Takes away the tools and markers of the row before, so that a marker found below comes
        // from this row's run.
        for (const auto& entry : std::filesystem::directory_iterator(bin.Path()))
            std::filesystem::remove(entry.path());
        for (const std::string& tool : choice.onPath)
            FakeTool(tool);
        std::string path;
        // On this platform the lookup of the first registry entry answers with the full path of
        // the tool chosen from PATH. Checking it before the start tells a wrong choice from a
        // failed start.
        ASSERT_TRUE(platform->GetKeyValue(LocalMachineRoot, MsInfoKey, MsInfoValue, path));
        EXPECT_EQ(path, (bin.Path() / choice.started).string());
        StartSysInfo(*platform, messages);
        const auto marker = bin.Path() / (choice.started + ".ran");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0; }, 5000))
            << choice.started << " did not run";
        // The newline is the one echo adds.
        EXPECT_EQ(test::ReadBytes(marker), choice.calledWith + "\n") << choice.started;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The desktop the player is on has its own tool tried first; the rest
// follow in the table's order.
TEST_F(TempPath, TheCurrentDesktopsOwnToolGoesFirst)
{
    struct Case {
        const char* desktop;
        std::vector<std::string> onPath;
        const char* started;
    };
    // In "ubuntu:GNOME" one matching name in the list is enough. LXQt has no tool of its own here,
    // so the usual order decides. In the last row GNOME's tool is missing, and kinfocenter is
    // next.
    const Case cases[] = {
        {"GNOME", every, "gnome-control-center"},
        {"XFCE", every, "xfce4-about"},
        {"KDE", every, "kinfocenter"},
        {"ubuntu:GNOME", every, "gnome-control-center"},
        {"LXQt", every, "kinfocenter"},
        {"GNOME", {"kinfocenter", "hardinfo"}, "kinfocenter"},
    };
    for (const Case& c : cases) {
        // A marker left from an earlier row would look like a second tool started in this one.
        ClearPath();
        for (const std::string& tool : c.onPath)
            FakeTool(tool);
        // The platform was made before this loop, so the desktop has to be read anew at each start
        // for the rows to differ.
        qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        StartSysInfo(*platform, messages);
        // Waiting for the right tool comes first, since the absence of the others cannot be waited
        // for.
        EXPECT_TRUE(Ran(c.started)) << c.desktop << ": " << c.started << " did not run";
        for (const std::string& tool : c.onPath)
            if (tool != c.started) {
                EXPECT_FALSE(std::filesystem::exists(bin.Path() / (tool + ".ran"))) << c.desktop << ": " << tool;
            }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A stand-in that cannot start gives way to the next; the message comes only
// when none starts.
TEST_F(TempPath, AStandInThatFailsToStartGivesWayToTheNext)
{
    // GNOME's own tool is tried first and fails, then kinfocenter fails too. The next two in the
    // order are not there, which leaves hardinfo.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    BrokenTool("gnome-control-center");
    BrokenTool("kinfocenter");
    FakeTool("hardinfo");
    StartSysInfo(*platform, messages);
    EXPECT_TRUE(Ran("hardinfo")) << "the working stand-in did not run";
    EXPECT_TRUE(messages.shown.empty());

    ClearPath();
    BrokenTool("gnome-control-center");
    BrokenTool("hardinfo");
    StartSysInfo(*platform, messages);
    // Two tools failed, yet the message comes once.
    EXPECT_EQ(messages.shown, std::vector<std::string>{"System Information Is Unavailable At This Time"});
}

TEST_F(TempPath, NoToolOnThePathGivesTheMessage)
{
    StartSysInfo(*platform, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"System Information Is Unavailable At This Time"});
}

TEST_F(TempPath, SecondEntryHasNoStandIn)
{
    // With a working tool on PATH, the failure below is down to the entry asked for and not to an
    // empty folder.
    FakeTool("hardinfo");
    // A failed lookup must clear this text, where a failed ReadRegistryValue leaves it as it was.
    std::string folder = "old";
    EXPECT_FALSE(platform->GetKeyValue(LocalMachineRoot, MsInfoLocationKey, MsInfoLocationValue, folder));
    EXPECT_EQ(folder, "");
}

} // namespace
} // namespace vantrel
