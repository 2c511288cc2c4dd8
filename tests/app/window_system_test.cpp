#include "app/window_system.h"

#include "files/descriptor_reserve.h"

#include "app/process_limits.h"
#include "app/start_step.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtGlobal>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

// The environment's window system variables as a case sets them, and as
// they were again after it.
class WindowSystemVariables {
public:
    WindowSystemVariables()
    {
        for (const char* name : Names)
            before_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    ~WindowSystemVariables()
    {
        for (const auto& [name, value] : before_)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
    WindowSystemVariables(const WindowSystemVariables&) = delete;
    WindowSystemVariables& operator=(const WindowSystemVariables&) = delete;

    void Set(const std::vector<std::pair<const char*, const char*>>& values)
    {
        for (const char* name : Names)
            qunsetenv(name);
        for (const auto& [name, value] : values)
            qputenv(name, value);
    }

    static constexpr const char* Names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"};

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> before_;
};

// What the program names as the window system it could not reach: the
// command line before the environment, -display before DISPLAY, Wayland
// before X11 where both are named, and every name quoted with its control
// characters escaped.
TEST(WindowSystemAsked, NamesWhatTheCommandLineAndTheEnvironmentAskFor)
{
    struct Case {
        QStringList arguments;
        std::vector<std::pair<const char*, const char*>> environment;
        const char* asked;
    };
    const std::vector<Case> cases = {
        {{}, {}, "an X display (DISPLAY names none)"},
        {{}, {{"DISPLAY", ":5"}}, "the X display \":5\""},
        {{"-display", ":7"}, {{"DISPLAY", ":5"}}, "the X display \":7\""},
        {{"--display", "remote:0", "-reverse"}, {}, "the X display \"remote:0\""},
        {{},
         {{"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":0"}},
         "the Wayland compositor at \"wayland-1\" or the X display \":0\""},
        {{},
         {{"XDG_SESSION_TYPE", "wayland"}},
         "the Wayland compositor at \"wayland-0\" or an X display (DISPLAY names none)"},
        {{}, {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", ":0"}}, "the platform \"offscreen\""},
        {{"-platform", "nonesuch"}, {{"QT_QPA_PLATFORM", "offscreen"}}, "the platform \"nonesuch\""},
        {{"-platform", "a", "--platform", "WAYLAND-egl"}, {}, "the Wayland compositor at \"wayland-0\""},
        {{},
         {{"QT_QPA_PLATFORM", "xcb:nograb;offscreen"}, {"DISPLAY", ":1"}},
         "the X display \":1\" or the platform \"offscreen\""},
        {{}, {{"QT_QPA_PLATFORM", ":;"}}, "the platform \":;\""},
        {{"-platform", "\x1B[31m"}, {}, "the platform \"\\x1B[31m\""},
        {{}, {{"DISPLAY", ":0\nnext"}}, "the X display \":0\\nnext\""},
        {{"-platform"}, {{"DISPLAY", ":2"}}, "the X display \":2\""},
    };
    WindowSystemVariables variables;
    for (const Case& c : cases) {
        variables.Set(c.environment);
        EXPECT_EQ(WindowSystemAsked(QStringList{QStringLiteral("vantrel")} + c.arguments).toStdString(), c.asked)
            << c.arguments.join(' ').toStdString();
    }
}

struct Ending {
    int status = -1; // the exit status, or -signal
    std::string said;
};

// What a child process that runs what says on its error stream, and how it
// ends.
template <class What> Ending InAChild(What what)
{
    int answer[2];
    if (pipe(answer) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        dup2(answer[1], STDERR_FILENO);
        what();
        _exit(0);
    }
    close(answer[1]);
    Ending ending;
    char buffer[512];
    for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;)
        ending.said.append(buffer, static_cast<std::size_t>(got));
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
    return ending;
}

// Within a step, Qt's fatal message ends the program with status 1 and the
// program's words, not Qt's; a step that does not end in time ends it with
// status 1 and says so; once the step is over, neither holds.
TEST(StartStep, EndsTheProgramWithItsOwnWordsOnAFatalMessageOrSilence)
{
    const Ending fatal = InAChild([] {
        const StartStep step(QStringLiteral("Cannot show the windows on \x1B[1mX."), QStringLiteral("silent"), 60);
        qFatal("This application failed to start. Reinstalling the application may fix this problem.");
    });
    EXPECT_EQ(fatal.status, 1);
    EXPECT_EQ(fatal.said, "Cannot show the windows on \\x1B[1mX.\n");

    const Ending silent = InAChild([] {
        const StartStep step(QStringLiteral("failed"), QStringLiteral("Nothing answered."), 1);
        for (;;)
            pause();
    });
    EXPECT_EQ(silent.status, 1);
    EXPECT_EQ(silent.said, "Nothing answered.\n");

    const Ending after = InAChild([] {
        {
            const StartStep step(QStringLiteral("failed"), QStringLiteral("silent"), 1);
        }
        // Past the step's deadline, the alarm long cancelled.
        sleep(2);
        qWarning("still here");
        qFatal("Qt's own");
    });
    EXPECT_EQ(after.status, -SIGABRT);
    EXPECT_NE(after.said.find("still here"), std::string::npos) << after.said;
    EXPECT_NE(after.said.find("Qt's own"), std::string::npos) << after.said;
    EXPECT_EQ(after.said.find("failed"), std::string::npos) << after.said;
}

// The game refuses to start below the files it needs open at once, and
// says how many to allow; at that limit and above it starts.
TEST(RefuseTooFewDescriptors, RefusesBelowWhatTheGameNeedsToPlay)
{
    for (const rlim_t soft : {rlim_t{5}, rlim_t{20}, rlim_t{DescriptorReserve::NeededToPlay - 1},
                              rlim_t{DescriptorReserve::NeededToPlay}, rlim_t{1024}}) {
        const Ending ending = InAChild([soft] {
            rlimit limit = {};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = soft;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                _exit(10);
            const std::optional<int> refused = RefuseTooFewDescriptors();
            _exit(refused ? *refused : 0);
        });
        const bool refused = soft < static_cast<rlim_t>(DescriptorReserve::NeededToPlay);
        EXPECT_EQ(ending.status, refused ? 1 : 0) << soft;
        if (refused)
            EXPECT_EQ(ending.said, "The game cannot start: the process may have " + std::to_string(soft) +
                                       " files open at once, and the game needs 24 to show its windows and read its "
                                       "data files. Allow it more (ulimit -n 40).\n");
        else
            EXPECT_EQ(ending.said, "") << soft;
    }
}

} // namespace
} // namespace vantrel
