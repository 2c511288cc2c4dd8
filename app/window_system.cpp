/*
 * Puts words and a time limit around the two waits of the start, then measures the main window
 * against the screens. WindowSystemAsked works out from the arguments and the environment which
 * window system is to be reached, and WindowSystemStart makes its messages from that before
 * QApplication exists. main() destroys that object before it calls ReachTheAccessibilityBus, since
 * one StartStep must be over before the next begins. RefuseLargerThanTheScreens and ShowsNothing
 * ask the running application, so they come after it.
 */
#include "app/window_system.h"

#include "files/utf8.h"

#include "app/standard_streams.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vantrel {
namespace {

// A name or an address as the program's words quote it: every control
// character in it escaped, a line break among them.
QString Quoted(const QString& value)
{
    return QLatin1Char('"') + QString::fromStdString(ShownText(value.toStdString(), LineBreaks::Escaped)) +
           QLatin1Char('"');
}

// The value after the last of the options given as -name or --name, as Qt
// reads them; none where none has one.
QString LastValue(const QStringList& arguments, QLatin1String name)
{
    QString value;
    // Stops before the last argument, which has nothing after it to be a value. Later options win:
    // -platform xcb -platform offscreen gives offscreen.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(QLatin1Char('-')) &&
            QStringView(argument).mid(argument.startsWith(QLatin1String("--")) ? 2 : 1) == name)
            value = arguments[++i];
    }
    return value;
}

QString Environment(const char* name) { return qEnvironmentVariable(name); }

QString SessionBusNamed()
{
    const QString address = Environment("DBUS_SESSION_BUS_ADDRESS");
    return address.isEmpty() ? QStringLiteral("the session bus")
                             : QStringLiteral("the session bus at %1").arg(Quoted(address));
}

QString OnePlatform(const QString& entry, const QStringList& arguments)
{
    // Only the plugin's name counts here: XCB:options becomes xcb.
    const QString name = entry.section(QLatin1Char(':'), 0, 0).toLower();
    if (name == QLatin1String("xcb")) {
        QString display = LastValue(arguments, QLatin1String("display"));
        if (display.isEmpty())
            display = Environment("DISPLAY");
        return display.isEmpty() ? QStringLiteral("an X display (DISPLAY names none)")
                                 : QStringLiteral("the X display %1").arg(Quoted(display));
    }
    // A prefix, so that names such as wayland-egl are described by their socket too.
    if (name.startsWith(QLatin1String("wayland"))) {
        QString socket = Environment("WAYLAND_DISPLAY");
        if (socket.isEmpty())
            socket = QStringLiteral("wayland-0");
        return QStringLiteral("the Wayland compositor at %1").arg(Quoted(socket));
    }
    return QStringLiteral("the platform %1").arg(Quoted(name));
}

} // namespace

QString WindowSystemAsked(const QStringList& arguments)
{
    // The option comes before QT_QPA_PLATFORM, and that before the session's own variables; an
    // empty value counts as none.
    QString platforms = LastValue(arguments, QLatin1String("platform"));
    if (platforms.isEmpty())
        platforms = Environment("QT_QPA_PLATFORM");
    if (platforms.isEmpty()) {
        QStringList chosen;
        if (!Environment("WAYLAND_DISPLAY").isEmpty() || Environment("XDG_SESSION_TYPE") == QLatin1String("wayland"))
            chosen << QStringLiteral("wayland");
        // X11's either as DISPLAY names it or as Qt's default.
        chosen << QStringLiteral("xcb");
        platforms = chosen.join(QLatin1Char(';'));
    }
    QStringList asked;
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!entry.section(QLatin1Char(':'), 0, 0).isEmpty())
            asked << OnePlatform(entry, arguments);
    // Reached when no entry has a name, as with ";": the text is then quoted whole, so the message
    // still names what was asked.
    if (asked.isEmpty())
        return QStringLiteral("the platform %1").arg(Quoted(platforms));
    // Entries that differ only in their options read alike: xcb;xcb:options names the display
    // once.
    asked.removeDuplicates();
    return asked.join(QLatin1String(" or "));
}

// SESSION_MANAGER is copied before the body removes it, with unset kept apart from empty. Both
// names go into one arg call, so a %1 inside the first is not filled in by the second.
WindowSystemStart::WindowSystemStart(const QStringList& arguments)
    : sessionManager_(qEnvironmentVariableIsSet("SESSION_MANAGER") ? std::optional(qgetenv("SESSION_MANAGER"))
                                                                   : std::nullopt),
      step_(QStringLiteral("The game cannot show its windows on %1. Start it on a desktop, or name another display "
                           "with -display or another window system with -platform (vantrel --help-all).")
                .arg(WindowSystemAsked(arguments)),
            QStringLiteral("The game cannot show its windows: no answer came within %1 seconds from %2, or from %3.")
                .arg(StartSeconds)
                .arg(WindowSystemAsked(arguments), SessionBusNamed()),
            StartSeconds)
{
    // Absent while QApplication is made, so its constructor finds no session manager through it;
    // the destructor puts it back.
    qunsetenv("SESSION_MANAGER");
}

WindowSystemStart::~WindowSystemStart()
{
    if (sessionManager_)
        qputenv("SESSION_MANAGER", *sessionManager_);
}

void ReachTheAccessibilityBus()
{
    const QString address = Environment("AT_SPI_BUS_ADDRESS");
    const QString bus =
        address.isEmpty() ? SessionBusNamed() : QStringLiteral("the accessibility bus at %1").arg(Quoted(address));
    const StartStep step(QString(),
                         QStringLiteral("The game cannot start: no answer came within %1 seconds from %2, through "
                                        "which screen readers reach the game.")
                             .arg(StartSeconds)
                             .arg(bus),
                         StartSeconds);
    // The answer is not used: asking makes the bridge connect now, while the step limits the wait.
    QAccessible::isActive();
}

std::optional<int> RefuseLargerThanTheScreens(const QWidget& window)
{
    // The larger of the two in each direction: 640x400 and 600x480 give 640x480.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QScreen* screen = window.screen();
    // Without a screen the size is -1 by -1, less than any window's least, so the window is
    // refused and the message says 0 by 0.
    const QSize room = screen ? screen->availableVirtualSize() : QSize();
    if (room.width() >= least.width() && room.height() >= least.height())
        return std::nullopt;
    Tell(QStringLiteral("The game cannot show its windows: at its smallest its window is %1 by %2 pixels, and the "
                        "screens hold %3 by %4 at the scale they are drawn at (%5 to one). At a scale it fits in, "
                        "it plays (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, QT_FONT_DPI).\n")
             .arg(least.width())
             .arg(least.height())
             .arg(std::max(room.width(), 0))
             .arg(std::max(room.height(), 0))
             .arg(screen ? screen->devicePixelRatio() : 0.0),
         true);
    return 1;
}

// Goes by the platform Qt loaded, not the one asked for, so it needs the application made first.
bool ShowsNothing()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace vantrel
