// Time to first paint of a whole process, seen from outside through the X
// DAMAGE extension: from fork() until the X server reports the first drawing
// in a window the new process made, and the CPU time the process had used by
// then. Two programs are started in turn (A B A B ...) in the same X server,
// and the ratios of each pair are summarised, so that the machine's load
// drifts through both alike.
//   first_paint [--pairs N] PROGRAM_A [ARG...] -- PROGRAM_B [ARG...]
// Prints each pair, then the medians of the per-pair ratios A/B (wall and
// CPU) with their quartiles and range.

#include <sys/wait.h>
#include <unistd.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double wallMs = 0;
    double cpuMs = 0;
};

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "first_paint: %s\n", why.c_str());
    std::exit(1);
}

// The time on a CPU of every thread of the process, from the scheduler's own
// count in nanoseconds (not the 10 ms ticks of /proc/PID/stat).
double CpuMs(pid_t pid)
{
    double total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu;
    }
    return total / 1e6;
}

class Observer {
public:
    Observer()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            Fail("no X server (DISPLAY)");
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }
    ~Observer() { xcb_disconnect(connection_); }

    // Starts the program and waits for the first drawing in one of its
    // windows; the program is ended before this returns.
    Start Measure(const std::vector<char*>& command)
    {
        Drain();
        const auto begin = Clock::now();
        const pid_t pid = fork();
        if (pid < 0)
            Fail("fork failed");
        if (pid == 0) {
            execv(command[0], command.data());
            std::perror(command[0]);
            _exit(127);
        }
        std::vector<xcb_damage_damage_t> damages;
        Start start;
        bool painted = false;
        while (!painted) {
            xcb_generic_event_t* event = Next(pid);
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watched from its creation on, long before it can be mapped
                // and drawn. A window for input only cannot be watched; the
                // server's refusal comes back as an error and is passed over.
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                const xcb_damage_damage_t damage = xcb_generate_id(connection_);
                xcb_damage_create(connection_, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection_);
                damages.push_back(damage);
            } else if (type == damageEvent_) {
                start.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                start.cpuMs = CpuMs(pid);
                painted = true;
            }
            free(event);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (xcb_damage_damage_t damage : damages)
            xcb_damage_destroy(connection_, damage);
        xcb_flush(connection_);
        return start;
    }

private:
    // The next event, or a failure when the program ends or draws nothing
    // within half a minute.
    xcb_generic_event_t* Next(pid_t pid)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
                return event;
            if (xcb_connection_has_error(connection_))
                Fail("lost the X server");
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                Fail("the program ended before it drew anything");
            if (Clock::now() > deadline) {
                kill(pid, SIGKILL);
                Fail("the program drew nothing within 30 seconds");
            }
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, 100);
        }
    }

    // Events of the previous run, and its windows going away.
    void Drain()
    {
        Sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

    // A round trip: every event the server sent before it has arrived.
    void Sync() { free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_ = nullptr;
    uint8_t damageEvent_ = 0;
};

double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const auto low = static_cast<size_t>(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (at - double(low)) * (values[high] - values[low]);
}

void Summarise(const char* what, const std::vector<double>& ratios, const std::vector<double>& a,
               const std::vector<double>& b)
{
    std::printf("%s: ratio median %.3f (quartiles %.3f to %.3f, range %.3f to %.3f); A median %.1f ms, B median "
                "%.1f ms\n",
                what, Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75), Quantile(ratios, 0),
                Quantile(ratios, 1), Quantile(a, 0.5), Quantile(b, 0.5));
}

} // namespace

int main(int argc, char** argv)
{
    int pairs = 20;
    int at = 1;
    if (at + 1 < argc && std::strcmp(argv[at], "--pairs") == 0) {
        pairs = std::atoi(argv[at + 1]);
        at += 2;
    }
    std::vector<char*> a, b;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at)
        a.push_back(argv[at]);
    for (++at; at < argc; ++at)
        b.push_back(argv[at]);
    if (a.empty() || b.empty() || pairs < 1)
        Fail("usage: first_paint [--pairs N] PROGRAM_A [ARG...] -- PROGRAM_B [ARG...]");
    a.push_back(nullptr);
    b.push_back(nullptr);

    Observer observer;
    // One start of each first, not counted: the files they read come into the
    // page cache, and both sides start warm alike.
    observer.Measure(a);
    observer.Measure(b);
    std::vector<double> wallA, wallB, cpuA, cpuB, wallRatio, cpuRatio;
    for (int pair = 0; pair < pairs; ++pair) {
        const Start first = observer.Measure(a);
        const Start second = observer.Measure(b);
        wallA.push_back(first.wallMs);
        wallB.push_back(second.wallMs);
        cpuA.push_back(first.cpuMs);
        cpuB.push_back(second.cpuMs);
        wallRatio.push_back(first.wallMs / second.wallMs);
        cpuRatio.push_back(first.cpuMs / second.cpuMs);
        std::printf("pair %2d: A %7.1f ms wall %7.1f ms CPU, B %7.1f ms wall %7.1f ms CPU\n", pair + 1, first.wallMs,
                    first.cpuMs, second.wallMs, second.cpuMs);
    }
    Summarise("wall", wallRatio, wallA, wallB);
    Summarise("CPU", cpuRatio, cpuA, cpuB);
    return 0;
}
