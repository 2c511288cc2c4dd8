// In-process benchmarks of what the program does between a player's
// actions, each against a baseline measured in the same run; the ratio is
// what counts, not the seconds of this machine. Start-up and memory are
// measured on whole processes (first_paint, instructions.sh, memory.sh).

#include "files/program_folder.h"

#include "game/module1.h"
#include "tests/support/winning_game.h"
#include "ui/controls/hole.h"
#include "ui/services/fatal_errors.h"
#include "ui/services/input_handlers.h"
#include "ui/windows/frmgameboard.h"

#include <QApplication>
#include <QPixmap>
#include <QRegion>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

class NoMessages : public MessageService {
public:
    void ShowMessage(const std::string&) override {}
};

class NoBoard : public BoardView {
public:
    void SetHolePicture(int, const std::string&) override {}
    void SetScoreCaption(const std::string&) override {}
};

// Lets the event loop run dry: deferred deletions, posted events, paints.
void Idle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

template <class Work> double Seconds(Work&& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Report(benchmark::State& state, double subject, double baseline, double goal)
{
    const double runs = static_cast<double>(state.iterations());
    state.counters["subject_us"] = 1e6 * subject / runs;
    state.counters["baseline_us"] = 1e6 * baseline / runs;
    state.counters["ratio"] = subject / baseline;
    if (goal > 0)
        state.counters["goal"] = goal;
}

// A bare load of a picture file into a QPixmap. QPixmap::load(path) would
// answer repeated loads of one file from QPixmapCache without reading it; the
// board must read the file at every call, so the baseline reads it too.
QPixmap BareLoad(const std::filesystem::path& path)
{
    QPixmap picture = QPixmap::fromImage(QImage(QString::fromStdString(path.string())));
    if (picture.isNull())
        std::abort();
    return picture;
}

// One jump as the player sees it: through the real board, three pictures read
// from disk and put in their boxes, and the three holes painted on the
// screen; against three bare loads of the same file into a QPixmap and the
// same three holes painted.
void Move(benchmark::State& state)
{
    NoMessages messages;
    FatalErrors fatal(messages);
    InputGate gate;
    InputHandlers input(gate, fatal);
    const ProgramFolder folder = ProgramFolder::OfThisProgram();
    Module1 game(messages, folder);
    frmGameBoard board(game, input, folder, [] {});
    board.Form_Load();
    board.show();
    game.StartClicked();
    game.HoleClicked(1);
    Idle();
    const std::filesystem::path peg = folder.PathOf(Module1::PegImage);
    // The three holes painted at once and handed to the screen, as the event
    // loop paints what has changed between two of the player's actions.
    QRegion holes;
    for (int n : {1, 2, 4})
        holes += QRect(board.Hole(n)->mapTo(&board, QPoint()), board.Hole(n)->size());
    const auto paintHoles = [&] { board.repaint(holes); };
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        baseline += Seconds([&] {
            for (int load = 0; load < 3; ++load)
                benchmark::DoNotOptimize(BareLoad(peg));
            paintHoles();
        });
        // Hole 1 empty, 2 and 4 holding pegs: 4 jumps over 2 into 1.
        game.Occupied[1] = 0;
        game.Occupied[2] = game.Occupied[4] = 1;
        game.PegsLeft = 14;
        subject += Seconds([&] {
            game.HoleClicked(4);
            game.HoleClicked(1);
            paintHoles();
        });
        if (game.Occupied[1] != 1)
            std::abort();
    }
    Report(state, subject, baseline, 1.0);
}

// A whole winning game through the rules alone, against one bare load of a
// peg picture: the rules cost next to nothing beside the pictures.
void WholeGame(benchmark::State& state)
{
    NoMessages messages;
    NoBoard view;
    const ProgramFolder folder = ProgramFolder::OfThisProgram();
    Module1 game(messages, folder);
    game.AttachBoard(&view);
    game.BoardLoad();
    const std::filesystem::path peg = folder.PathOf(Module1::PegImage);
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        baseline += Seconds([&] { benchmark::DoNotOptimize(BareLoad(peg)); });
        subject += Seconds([&] {
            game.StartClicked();
            game.HoleClicked(1);
            for (const auto& [from, to] : test::WinningGame) {
                game.HoleClicked(from);
                game.HoleClicked(to);
            }
        });
        if (game.PegsLeft != 1)
            std::abort();
    }
    Report(state, subject, baseline, 0);
}

} // namespace
} // namespace vantrel

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --brief: a few rounds, that the benchmarks run and print their
    // figures (the test suite's run); the figures come from the full runs.
    bool brief = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--brief") {
            brief = true;
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    const int rounds = brief ? 2 : 9;
    benchmark::RegisterBenchmark("Move", vantrel::Move)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(brief ? 20 : 2000)
        ->Repetitions(rounds)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("WholeGame", vantrel::WholeGame)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(brief ? 200 : 20000)
        ->Repetitions(rounds)
        ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
