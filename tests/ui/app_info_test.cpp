/*
 * Checks what AppInfo::Register() tells Qt: name, version, desktop file name and window icon. The
 * files in the desktop folder next to the shipped data must match. These settings are global to
 * the application, so the tests that read them call Register() first and don't rely on test order.
 */
#include "ui/basics/app_info.h"

#include "tests/support/qt_helpers.h"
#include "tests/support/temp_folder.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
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
    const std::filesystem::path desktop = test::ShippedData("../desktop");
    for (const char* ending : {".desktop", ".metainfo.xml.in", ".svg"})
        EXPECT_TRUE(std::filesystem::exists(desktop / (AppInfo::DesktopId().toStdString() + ending))) << ending;
}

// The window icon holds the desktop's pictures at the sizes window systems
// ask for, and only those: each is decoded whenever a window is made.
TEST(AppInfo, WindowIconIsTheDesktopIconAtWindowSizes)
{
    AppInfo::Register();
    const QIcon icon = QGuiApplication::windowIcon();
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    // Lists compare in order, so the sizes must also come smallest first.
    EXPECT_EQ(icon.availableSizes(), sizes);
    const std::filesystem::path icons = test::ShippedData("../desktop/icons");
    for (const QSize& size : sizes) {
        // A size of 16 by 16 gives the folder name 16x16.
        const QString name = QString::number(size.width()) + 'x' + QString::number(size.height());
        const QImage shipped(
            QString::fromStdString((icons / name.toStdString() / "example.orlwick.Vantrel.png").string()));
        // A missing or unreadable file loads as a null image, so the test stops here.
        ASSERT_FALSE(shipped.isNull()) << name.toStdString();
        // Images in different formats compare unequal even with the same picture, so both are
        // converted first.
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  shipped.convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << name.toStdString();
    }
}

} // namespace
} // namespace vantrel
