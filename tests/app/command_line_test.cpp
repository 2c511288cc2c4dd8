#include "app/command_line.h"

#include "tests/support/qt_helpers.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

QStringList Program(const QStringList& arguments) { return QStringList{QStringLiteral("vantrel")} + arguments; }

// What the real QApplication of this build leaves of the arguments, on the
// offscreen platform: X11's own options are not taken there.
QStringList QtLeaves(const QStringList& arguments)
{
    QProcess qt;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    qt.setProcessEnvironment(environment);
    qt.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    qt.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qt_leaves"), arguments);
    EXPECT_TRUE(qt.waitForFinished(30000)) << "qt_leaves did not end";
    EXPECT_EQ(qt.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(qt.exitCode(), 0);
    return QString::fromLocal8Bit(qt.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every way of writing a Qt option that Qt takes, and the near misses it
// does not: an option at the end with no value after it, a value that looks
// like an option, three dashes, another case, = where Qt takes no =.
TEST(WithoutQtOptions, LeavesWhatQApplicationLeaves)
{
    const std::vector<QStringList> lines = {
        {"-reverse"},
        {"--reverse", "-Reverse", "---reverse", "-reverse=1"},
        {"-style", "fusion", "--style", "windows", "-style=fusion", "--style=windows"},
        {"-style"},
        {"-reverse", "-style"},
        {"-style", "-reverse"},
        {"-style", "--version"},
        {"-platform", "offscreen", "--help"},
        {"--platform", "offscreen", "-platform=offscreen"},
        {"-platformtheme", "none", "-platformpluginpath", "/nonexistent", "a-file.dat"},
        {"-platformtheme"},
        {"-qwindowgeometry", "640x480+10+10", "-qwindowtitle", "Title", "-qwindowicon", "icon", "-x"},
        {"-qwindowgeometry"},
        {"-plugin", "none", "-session", "abc_def", "-testability", "--frob"},
        {"-session"},
        {"-stylesheet", "/nonexistent.qss", "-stylesheet=/nonexistent.qss", "-widgetcount", "-qdevel", "-qdebug"},
        {"-stylesheet"},
        {"-qmljsdebugger=port:1234", "-qmljsdebugger", "port:1235", "-qmljsdebugger"},
        {"-", "--", "-reverse", "word"},
        {"-verbose", "-vx", "-r", "-e", "-v", "-h"},
    };
    for (const QStringList& line : lines)
        EXPECT_EQ(WithoutQtOptions(Program(line)), Program(QtLeaves(line))) << line.join(' ').toStdString();
}

struct Verdict {
    QStringList arguments;
    std::optional<int> status; // none: the game starts
    const char* said;          // on the output for status 0, on the error stream for 2
};

std::optional<int> Read(const QStringList& arguments, bool atStart, std::string& out, std::string& error)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const std::optional<int> status = ReadCommandLine(Program(arguments), atStart);
    out = testing::internal::GetCapturedStdout();
    error = testing::internal::GetCapturedStderr();
    return status;
}

// Before the application is made: Qt's options start the game; ours answer;
// anything else is refused with the usage and status 2, as no display is
// needed to say so.
TEST(ReadCommandLine, AtStartPassesQtsOptionsAnswersOursAndRefusesTheRest)
{
    const std::vector<Verdict> verdicts = {
        {{}, std::nullopt, ""},
        {{"-reverse"}, std::nullopt, ""},
        {{"-style=fusion", "-platform", "offscreen", "-qwindowgeometry"}, std::nullopt, ""},
        {{"-qwindowtitle", "A title", "-platformtheme", "gtk3", "-platformpluginpath", "/opt/qt"}, std::nullopt, ""},
        {{"-display", ":1", "-geometry", "640x480", "-nograb"}, std::nullopt, ""},
        {{"-style", "--version"}, std::nullopt, ""},
        {{"--help"}, 0, "Usage: vantrel [options]"},
        {{"-help"}, 0, "Usage: vantrel [options]"},
        {{"-reverse", "-h"}, 0, "Usage: vantrel [options]"},
        {{"--help-all"}, 0, "--platform <platformName[:options]>"},
        {{"--version"}, 0, "\n"},
        {{"-v"}, 0, "\n"},
        {{"-verbose"}, 2, "Unknown option 'verbose'.\nUsage: vantrel [options]"},
        {{"-vx"}, 2, "Unknown option 'vx'.\nUsage: vantrel [options]"},
        {{"-r"}, 2, "Unknown option 'r'.\nUsage: vantrel [options]"},
        {{"--frob", "--help"}, 2, "Unknown option 'frob'.\nUsage: vantrel [options]"},
        {{"-style"}, 2, "Unknown option 'style'.\nUsage: vantrel [options]"},
        {{"-platform=offscreen"}, 2, "Usage: vantrel [options]"},
        {{"a-file.dat"}, 2, "Unexpected argument 'a-file.dat'.\nUsage: vantrel [options]"},
        {{"--", "--help"}, 2, "Unexpected argument '--help'.\nUsage: vantrel [options]"},
        {{"-visual", "0"}, 2, "The option -visual is not taken: the game draws with the screen's own visual.\nUsage:"},
        {{"-reverse", "--visual", "0x21", "--help"}, 2, "The option --visual is not taken"},
        {{"-stylesheet", "x.qss"}, 2, "The option -stylesheet is not taken: the game draws its windows as its design"},
        {{"-stylesheet=/dev/zero"}, 2, "The option -stylesheet is not taken"},
        {{"-qwindowicon", "/tmp/a-pipe"},
         2,
         "The option -qwindowicon is not taken: the game's windows show the game's"},
        {{"-icon", "icon.png"}, 2, "The option -icon is not taken"},
        {{"-style", "-visual"}, std::nullopt, ""},
    };
    for (const Verdict& v : verdicts) {
        const std::string line = v.arguments.join(' ').toStdString();
        std::string out, error;
        EXPECT_EQ(Read(v.arguments, true, out, error), v.status) << line;
        const std::string& said = v.status == 2 ? error : out;
        EXPECT_NE(said.find(v.said), std::string::npos) << line << ": " << said;
        EXPECT_TRUE((v.status == 2 ? out : error).empty()) << line << " wrote on the other stream";
    }
}

// --help-all lists Qt's options beside ours; --help ours alone.
TEST(ReadCommandLine, OnlyHelpAllListsQtsOptions)
{
    std::string help, all, error;
    ASSERT_EQ(Read({"--help"}, true, help, error), 0);
    ASSERT_EQ(Read({"--help-all"}, true, all, error), 0);
    for (const char* option : {"--help", "--help-all", "--version"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        EXPECT_NE(all.find(option), std::string::npos) << option;
    }
    for (const char* option : {"--reverse", "--style <style>", "--platformtheme <theme>",
                               "--qwindowgeometry <geometry>", "--display <display>", "--widgetcount"}) {
        EXPECT_EQ(help.find(option), std::string::npos) << option;
        EXPECT_NE(all.find(option), std::string::npos) << option;
    }
    // Those the game refuses are listed nowhere.
    for (const char* option : {"--stylesheet", "--visual", "--qwindowicon", "--icon"}) {
        EXPECT_EQ(help.find(option), std::string::npos) << option;
        EXPECT_EQ(all.find(option), std::string::npos) << option;
    }
}

// After the application is made, from what Qt left: an option the first
// reading passed over as Qt's and Qt did not take (X11's, on another
// platform) is refused.
TEST(ReadCommandLine, AfterQtRefusesWhatQtLeft)
{
    std::string out, error;
    EXPECT_EQ(Read({}, false, out, error), std::nullopt);
    EXPECT_EQ(Read({"-geometry", "640x480"}, false, out, error), 2);
    EXPECT_NE(error.find("Unknown option 'geometry'."), std::string::npos) << error;
}

// What a refused argument holds is shown, never obeyed: an escape sequence
// in it, or a C1 control, reaches the terminal escaped; the usage's own
// line breaks stay.
TEST(ReadCommandLine, ShowsARefusedArgumentWithItsControlCharactersEscaped)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {QStringLiteral("\x1B]0;owned\x07x.dat"), "Unexpected argument '\\x1B]0;owned\\x07x.dat'."},
        {QStringLiteral("--\x1B[2J"), "Unknown option '\\x1B[2J'."},
        {QStringLiteral("-x\u009B"
                        "31m"),
         "Unknown option 'x\\u009B31m'."},
        {QStringLiteral("two\nlines"), "Unexpected argument 'two\\nlines'."},
    };
    for (const auto& [argument, said] : cases) {
        std::string out, error;
        EXPECT_EQ(Read({argument}, true, out, error), 2) << said;
        EXPECT_NE(error.find(said + "\nUsage: vantrel [options]\n"), std::string::npos) << error;
        EXPECT_EQ(error.find('\x1B'), std::string::npos) << error;
        EXPECT_EQ(error.find("\xC2\x9B"), std::string::npos) << error;
    }
}

} // namespace
} // namespace vantrel
