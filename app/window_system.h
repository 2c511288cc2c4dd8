#pragma once

#include "app/start_step.h"
#include "game/message_service.h"

#include <QByteArray>
#include <QStringList>

class QWidget;

#include <optional>
#include <string>

namespace vantrel {

// The window system Qt is to reach, in the program's words ("the X display
// \":0\"", "the Wayland compositor at \"wayland-0\"", "the platform
// \"vnc\"", several joined by "or"), as the command line and the
// environment name it: -platform, else QT_QPA_PLATFORM, else what Qt
// chooses by itself (Wayland first where WAYLAND_DISPLAY or
// XDG_SESSION_TYPE says so, then X11); for X11, -display, else DISPLAY.
QString WindowSystemAsked(const QStringList& arguments);

// How long each step of the start may wait: longer than D-Bus's own 25
// seconds for each of the questions Qt may ask as it starts (of the
// desktop portal, of a screen reader's registry, a few in all), so that a
// service that answers late, or only by its timeout, still lets the game
// play. What Qt waits for without a limit is a connection's first answer:
// of the X server, the Wayland compositor, the session bus (which Qt 6.8
// reaches as its platform starts, Qt 6.4 as the accessibility bridge
// connects).
inline constexpr unsigned StartSeconds = 90;

// While the application object is made, which reaches the window system
// (and with Qt 6.8 the session bus): SESSION_MANAGER is out of the
// environment, and the making is a StartStep that names the window system
// asked for. The game keeps no session, and Qt
// then connects to no session manager (one that accepted the connection and
// never answered held the start for ever); the programs the game starts
// later get the variable back.
class WindowSystemStart {
public:
    explicit WindowSystemStart(const QStringList& arguments);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

private:
    std::optional<QByteArray> sessionManager_;
    StartStep step_;
};

// Connects the accessibility bridge to the session bus at once, as a
// StartStep: screen readers reach the game through it, and Qt waits for its
// first answer without a limit (otherwise inside the first window's making).
void ReachTheAccessibilityBus();

// Where the window at its smallest is larger than the room of the screens
// together, as Qt measures them at the scale it draws at (QT_SCALE_FACTOR,
// QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI, the screens' own dots per inch),
// says so, and at what scale, and returns 1, the status to end with: the
// window could not be seen, and would hold memory for pixels no screen
// shows (4.7 GB at a scale of 1000), or at a scale of 0, or one that is no
// number, never show at all. Nothing where it fits.
std::optional<int> RefuseLargerThanTheScreens(const QWidget& window);

// Whether the platform shows its windows to nobody (offscreen, minimal): a
// box there would wait for a press that cannot come.
bool ShowsNothing();

// The fatal-error boundary's messages where nobody sees the windows: no box.
// The boundary writes the text on the error stream before it shows it, and
// the program then ends.
class UnseenMessages : public MessageService {
public:
    void ShowMessage(const std::string&) override {}
};

} // namespace vantrel
