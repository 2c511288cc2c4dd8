#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A test whose program meets a fatal error ends it as the program does, by
// QCoreApplication::exit(); outside the event loop that leaves Qt's quit
// flag set, and the next modal box or event loop would return at once. Each
// test ends with the event loop run once, which clears it and runs what the
// test left queued, so the next test starts as a new process would.
class EndsWithTheEventLoopRun : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override
    {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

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
    testing::UnitTest::GetInstance()->listeners().Append(new EndsWithTheEventLoopRun);
    return RUN_ALL_TESTS();
}
