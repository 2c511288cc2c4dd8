#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Widget tests run without a display unless one is given; on Windows
// there is always the desktop.
int main(int argc, char** argv)
{
#ifndef _WIN32
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
