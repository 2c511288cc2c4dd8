/*
 * Checks what AppInfo::Register puts into Qt's process-wide application settings, and that files
 * named after AppInfo::DesktopId exist.
 */
#include "app_info.h"
#include "qt_helpers.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <filesystem>

namespace vantrel {
namespace {

TEST(AppInfo, RegistersTitleVersionAndTheDesktopEntryId)
{
    AppInfo::Register();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vantrel"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("example.orlwick.Vantrel"));
}

TEST(AppInfo, DesktopFilesCarryTheRegisteredId)
{
    const std::filesystem::path desktop = std::filesystem::path(VANTREL_DATA_DIR) / ".." / "desktop";
    // The ending is appended because the id has dots of its own: replace_extension would cut off
    // its last part.
    for (const char* ending : {".desktop", ".metainfo.xml", ".svg"})
        EXPECT_TRUE(std::filesystem::exists(desktop / (std::string(AppInfo::DesktopId) + ending))) << ending;
}

} // namespace
} // namespace vantrel
