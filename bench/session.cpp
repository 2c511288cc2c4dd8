// A session with the real program, driven from inside: the main window built
// as main() builds it, the board opened from the menu, played by pressing its
// own holes and buttons and closed as a window (its Exit would end the
// program), the event loop run between steps as between a player's actions.
//   session --peak             opens the board, plays one whole game and
//                              prints the peak resident size in KiB
//   session --long CYCLES GAMES [--uncached-style]
//                              opens and closes the board CYCLES times,
//                              playing GAMES whole games spread over them,
//                              and prints the resident size after the
//                              first 20 cycles and at the end, in KiB

#include "files/program_folder.h"

#include "game/module1.h"
#include "info/information_forms.h"
#include "info/sysinfo.h"
#include "tests/support/winning_game.h"
#include "ui/basics/app_info.h"
#include "ui/controls/hole.h"
#include "ui/services/child_window.h"
#include "ui/services/fatal_errors.h"
#include "ui/services/input_handlers.h"
#include "ui/services/program_setup.h"
#include "ui/windows/frmgameboard.h"
#include "ui/windows/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using namespace vantrel;

// Messages (the board's instructions as it opens) answered at once, as by
// a player pressing OK; a refused move would show in the pegs left.
class AnsweredMessages : public MessageService {
public:
    void ShowMessage(const std::string&) override {}
};

long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

void Idle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

class Session {
public:
    Session() : folder_(ProgramFolder::OfThisProgram()), game_(messages_, folder_)
    {
        main_ = std::make_unique<MDIForm1>(game_, input_, folder_);
        InstallInformationForms(*main_, input_, messages_, *system_);
        main_->Form_Load();
        main_->ShowAtStart();
        Idle();
    }

    frmGameBoard* OpenBoard()
    {
        main_->findChild<QAction*>(QStringLiteral("mnuStart"))->trigger();
        Idle();
        auto* board = qobject_cast<frmGameBoard*>(main_->Children().Find(QString::fromLatin1(frmGameBoard::Name)));
        if (!board)
            std::abort();
        return board;
    }

    void PlayWholeGame(frmGameBoard* board)
    {
        board->findChild<QPushButton*>(QStringLiteral("Begin1"))->click();
        board->Hole(1)->click();
        Idle();
        for (const auto& [from, to] : test::WinningGame) {
            board->Hole(from)->click();
            board->Hole(to)->click();
            Idle();
        }
        if (game_.PegsLeft != 1)
            std::abort();
    }

    void CloseBoard()
    {
        main_->Children().Close(QString::fromLatin1(frmGameBoard::Name));
        Idle();
    }

private:
    AnsweredMessages messages_;
    FatalErrors fatal_{messages_};
    InputGate gate_;
    InputHandlers input_{gate_, fatal_};
    std::unique_ptr<SystemInfoPlatform> system_ = MakeSystemInfoPlatform();
    ProgramFolder folder_;
    Module1 game_;
    std::unique_ptr<MDIForm1> main_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool uncached = argc == 5 && std::strcmp(argv[4], "--uncached-style") == 0;
    AppInfo::Register();
    // --uncached-style measures the program without its style, the rest of
    // the set-up as main() has it.
    ProgramSetup::Parts parts;
    parts.style = !uncached;
    const ProgramSetup setup(parts);
    Session session;
    if (argc == 2 && std::strcmp(argv[1], "--peak") == 0) {
        session.PlayWholeGame(session.OpenBoard());
        std::printf("%ld\n", StatusKiB("VmHWM:"));
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "--long") == 0) {
        const int cycles = std::atoi(argv[2]);
        const int games = std::atoi(argv[3]);
        const int every = games > 0 ? std::max(1, cycles / games) : cycles + 1;
        long settled = -1;
        for (int cycle = 1, played = 0; cycle <= cycles; ++cycle) {
            frmGameBoard* board = session.OpenBoard();
            if (played < games && cycle % every == 0) {
                session.PlayWholeGame(board);
                ++played;
            }
            session.CloseBoard();
            if (cycle == 20)
                settled = StatusKiB("VmRSS:");
        }
        const long last = StatusKiB("VmRSS:");
        std::printf("resident after 20 cycles %ld KiB, after %d cycles %ld KiB, growth %ld KiB\n", settled, cycles,
                    last, last - settled);
        return 0;
    }
    std::fprintf(stderr, "usage: session --peak | session --long CYCLES GAMES [--uncached-style]\n");
    return 2;
}
