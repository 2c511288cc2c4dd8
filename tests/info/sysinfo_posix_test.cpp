#include "recorders.h"
#include "sysinfo.h"
#include "temp_folder.h"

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

    // A tool that leaves a marker file when it runs.
    std::filesystem::path FakeTool(const std::string& name)
    {
        const auto marker = bin.Path() / (name + ".ran");
        bin.Write(name, "#!/bin/sh\necho ran > '" + marker.string() + "'\n");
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

TEST_F(TempPath, FirstOfTheKnownToolsIsTaken)
{
    FakeTool("hardinfo");
    FakeTool("hardinfo2");
    FakeTool("kinfocenter");
    std::string path;
    ASSERT_TRUE(platform->GetKeyValue(HKEY_LOCAL_MACHINE_ROOT, MsInfoKey, MsInfoValue, path));
    EXPECT_EQ(path, (bin.Path() / "kinfocenter").string());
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
    EXPECT_FALSE(platform->GetKeyValue(HKEY_LOCAL_MACHINE_ROOT, MsInfoLocationKey, MsInfoLocationValue, folder));
    EXPECT_EQ(folder, "");
}

} // namespace
} // namespace vantrel
