#include "files/descriptor_reserve.h"
#include "files/program_folder.h"

#include "app/command_line.h"
#include "app/process_limits.h"
#include "app/standard_streams.h"
#include "app/window_system.h"
#include "game/module1.h"
#include "info/information_forms.h"
#include "info/sysinfo.h"
#include "ui/basics/app_info.h"
#include "ui/services/fatal_errors.h"
#include "ui/services/input_handlers.h"
#include "ui/services/message_box.h"
#include "ui/services/program_setup.h"
#include "ui/windows/mdiform1.h"

#include <QApplication>

#include <memory>
#include <optional>

int main(int argc, char** argv)
{
    vantrel::OpenClosedStandardStreams();
    // Qt's messages, never waited for; SIGPIPE ignored, so that a write to a
    // pipe with no reader fails instead of ending the game.
    const vantrel::ErrorStreamMessages messagesToTheErrorStream;
    vantrel::AppInfo::RegisterName();
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    if (const std::optional<int> done = vantrel::ReadCommandLine(arguments, true))
        return *done;
    if (const std::optional<int> done = vantrel::RefuseTooFewDescriptors())
        return *done;
    // What the fatal-error box needs to be drawn when the descriptors run out.
    vantrel::DescriptorReserve reserve;

    // The window system reached, or the program ends saying why.
    std::optional<vantrel::WindowSystemStart> opening(std::in_place, arguments);
    QApplication app(argc, argv);
    opening.reset();
    vantrel::AppInfo::Register();
    if (const std::optional<int> done = vantrel::ReadCommandLine(QApplication::arguments(), false))
        return *done;
    vantrel::ReachTheAccessibilityBus();
    // Everything installed for the whole process: style, keyboard cues,
    // accessibility, font stand-ins.
    const vantrel::ProgramSetup setup;

    // Input to every window passes the gate, which a message box shuts, and
    // then the fatal-error boundary.
    vantrel::InputGate gate;
    vantrel::QtMessageService messages(gate);
    // Where nobody sees the windows, the error stream alone says what went wrong.
    vantrel::UnseenMessages unseen;
    vantrel::FatalErrors fatal(vantrel::ShowsNothing() ? static_cast<vantrel::MessageService&>(unseen) : messages);
    fatal.BeforeReport([&reserve] { reserve.Release(); });
    vantrel::InputHandlers input(gate, fatal);
    const std::unique_ptr<vantrel::SystemInfoPlatform> system = vantrel::MakeSystemInfoPlatform();

    std::optional<vantrel::ProgramFolder> folder;
    std::optional<vantrel::Module1> game;
    std::unique_ptr<vantrel::MDIForm1> mainWindow;
    fatal.Run([&] {
        folder.emplace(vantrel::ProgramFolder::OfThisProgram());
        game.emplace(messages, *folder);
        mainWindow = std::make_unique<vantrel::MDIForm1>(*game, input, *folder);
        messages.SetParent(mainWindow.get());
        messages.BeforeEachBox([form = mainWindow.get()] { form->ShowGameState(); });
        vantrel::InstallInformationForms(*mainWindow, input, messages, *system);
        mainWindow->Form_Load();
    });
    if (fatal.Failed())
        return vantrel::FatalErrors::ExitStatus;
    if (const std::optional<int> done = vantrel::RefuseLargerThanTheScreens(*mainWindow))
        return *done;
    fatal.Run([&] { mainWindow->ShowAtStart(); });
    if (fatal.Failed())
        return vantrel::FatalErrors::ExitStatus;

    const int status = QApplication::exec();
    return fatal.Failed() ? vantrel::FatalErrors::ExitStatus : status;
}
