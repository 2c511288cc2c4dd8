#include "info/sysinfo.h"
#include "tests/support/recorders.h"
#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel {
namespace {

// A PATH of the test's own, put back afterwards.
class TempPath : public testing::Test {
protected:
    TempPath() : saved_(qgetenv("PATH")) { qputenv("PATH", QByteArray::fromStdString(bin.String())); }
    ~TempPath() override { qputenv("PATH", saved_); }

    // A tool that leaves a marker file when it runs, holding its arguments.
    std::filesystem::path FakeTool(const std::string& name)
    {
        const auto marker = bin.Path() / (name + ".ran");
        bin.Write(name, "#!/bin/sh\necho \"ran $*\" > '" + marker.string() + "'\n");
        std::filesystem::permissions(bin.Path() / name, std::filesystem::perms::owner_all);
        return marker;
    }

    test::TempFolder bin;
    test::RecordingMessages messages;
    std::unique_ptr<SystemInfoPlatform> platform = MakeSystemInfoPlatform();

private:
    QByteArray saved_;
};

TEST_F(TempPath, ToolOnThePathIsStarted)
{
    const auto marker = FakeTool("hardinfo");
    StartSysInfo(*platform, messages);
    EXPECT_TRUE(messages.shown.empty());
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
    const ToolChoice choices[] = {
        {{"hardinfo", "hardinfo2", "xfce4-about", "gnome-control-center", "kinfocenter"}, "kinfocenter", "ran "},
        {{"hardinfo", "hardinfo2", "xfce4-about", "gnome-control-center"}, "gnome-control-center", "ran info-overview"},
        {{"hardinfo", "hardinfo2", "xfce4-about"}, "xfce4-about", "ran "},
        {{"hardinfo", "hardinfo2"}, "hardinfo2", "ran "},
        {{"hardinfo"}, "hardinfo", "ran "},
    };
    for (const ToolChoice& choice : choices) {
        for (const auto& entry : std::filesystem::directory_iterator(bin.Path()))
            std::filesystem::remove(entry.path());
        for (const std::string& tool : choice.onPath)
            FakeTool(tool);
        std::string path;
        ASSERT_TRUE(platform->GetKeyValue(LocalMachineRoot, MsInfoKey, MsInfoValue, path));
        EXPECT_EQ(path, (bin.Path() / choice.started).string());
        StartSysInfo(*platform, messages);
        const auto marker = bin.Path() / (choice.started + ".ran");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::filesystem::exists(marker) && std::filesystem::file_size(marker) > 0; }, 5000))
            << choice.started << " did not run";
        EXPECT_EQ(test::ReadBytes(marker), choice.calledWith + "\n") << choice.started;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TempPath, NoToolOnThePathGivesTheMessage)
{
    StartSysInfo(*platform, messages);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"System Information Is Unavailable At This Time"});
}

TEST_F(TempPath, SecondEntryHasNoStandIn)
{
    FakeTool("hardinfo");
    std::string folder = "old";
    EXPECT_FALSE(platform->GetKeyValue(LocalMachineRoot, MsInfoLocationKey, MsInfoLocationValue, folder));
    EXPECT_EQ(folder, "");
}

} // namespace
} // namespace vantrel
