#include "app/command_line.h"

#include "files/utf8.h"

#include "app/standard_streams.h"

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>

#include <cerrno>
#include <span>
#include <system_error>

namespace vantrel {

namespace {

// How Qt takes one of its options, and what follows it.
enum class Takes {
    Alone,     // -reverse
    Next,      // -platform NAME: the next argument, whatever it is; the option alone at the end
    NextIfAny, // -style NAME: the next argument; at the end the option is not Qt's, and stays
};

struct QtOption {
    const char* name; // without its dash: Qt takes -name and --name alike
    Takes takes;
    bool joined;                   // -name=VALUE too
    const char* value;             // the value's name in the help
    const char* description;       // in the help; none: not listed
    const char* refused = nullptr; // why the game refuses it, where it does: Qt never sees it
};

// Qt takes its options in turns, each from what the turns before left, in
// the order QApplication's constructor reads them: QCoreApplication's,
// QGuiApplication's before it loads the platform plugin, the X11 plugin's
// own, QGuiApplication's after, and QApplication's.
constexpr QtOption CoreOptions[] = {
    {"qmljsdebugger", Takes::NextIfAny, true, "value", "Starts the QML debugger's service (Qt Quick programs)."},
};

constexpr QtOption PlatformOptions[] = {
    {"platformpluginpath", Takes::Next, false, "path", "A folder to find the platform plugins in."},
    {"platform", Takes::Next, false, "platformName[:options]", "The platform plugin: xcb, wayland, offscreen, ..."},
    {"platformtheme", Takes::Next, false, "theme", "The platform theme."},
    {"qwindowgeometry", Takes::Next, false, "geometry",
     "The main window's place and size, as X11 writes them: 640x480+20+20."},
    {"qwindowtitle", Takes::Next, false, "title", "The first window's title."},
    // Qt reads the file an icon or a style sheet names, and every picture a
    // style sheet names, as it finds it: a named pipe there holds the start
    // for ever.
    {"qwindowicon", Takes::Next, false, "icon", nullptr, "the game's windows show the game's own icon"},
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Taken only where the platform is X11's (xcb); elsewhere they stay, and
    // are refused once Qt has left them.
    {"geometry", Takes::Next, false, "geometry", "On X11, the same as --qwindowgeometry."},
    {"title", Takes::Next, false, "title", "On X11, the same as --qwindowtitle."},
    {"icon", Takes::Next, false, "icon", nullptr, "the game's windows show the game's own icon"},
#endif
};

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// Read by the X11 plugin, where it is the one loaded.
constexpr QtOption X11Options[] = {
    {"display", Takes::NextIfAny, false, "display", "On X11, the display to use instead of DISPLAY's."},
    {"name", Takes::NextIfAny, false, "name", "On X11, the windows' instance name."},
    {"nograb", Takes::Alone, false, nullptr, "On X11, never grabs the mouse (for debuggers)."},
    {"dograb", Takes::Alone, false, nullptr, "On X11, grabs the mouse even under a debugger."},
    // A visual the X server does not have ends the program inside Qt, which
    // looks for its colours and finds none.
    {"visual", Takes::NextIfAny, false, "id", nullptr, "the game draws with the screen's own visual"},
};
#endif

constexpr QtOption GuiOptions[] = {
    {"plugin", Takes::Next, false, "plugin", "A further plugin to load (an input device's, ...)."},
    {"reverse", Takes::Alone, false, nullptr, "Lays the windows out from right to left."},
#if QT_CONFIG(sessionmanager)
    {"session", Takes::NextIfAny, false, "session", "The session to restore, as the session manager names it."},
#endif
    {"testability", Takes::Alone, false, nullptr, "Loads Qt's testability library."},
    {"style", Takes::NextIfAny, true, "style", "The widget style: Fusion, Windows, ..."},
};

constexpr QtOption WidgetOptions[] = {
    // Taken and forgotten: Qt's, from long ago.
    {"qdevel", Takes::Alone, false, nullptr, nullptr},
    {"qdebug", Takes::Alone, false, nullptr, nullptr},
#if QT_CONFIG(style_stylesheet)
    {"stylesheet", Takes::NextIfAny, true, "stylesheet", nullptr,
     "the game draws its windows as its design shows them"},
#endif
    {"widgetcount", Takes::Alone, false, nullptr, "Says at the end how many widgets were left."},
};

constexpr std::span<const QtOption> QtTurns[] = {
    CoreOptions, PlatformOptions,
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    X11Options,
#endif
    GuiOptions,  WidgetOptions,
};

// What one turn leaves of the arguments; the options it took that the game
// refuses go to refused, as they were written, with why.
QStringList TakeTurn(const QStringList& arguments, std::span<const QtOption> options, QStringList* refused = nullptr)
{
    QStringList left;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool last = i + 1 == arguments.size();
        // Qt reads --name as -name; anything else (the program's name, a
        // word, "-", "--") is none of its options.
        const QString name = i == 0 || !argument.startsWith(QLatin1Char('-'))
                                 ? QString()
                                 : argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        bool taken = false;
        for (const QtOption& option : options) {
            const QLatin1String optionName(option.name);
            if (name == optionName && (option.takes != Takes::NextIfAny || !last)) {
                taken = true;
                if (option.takes != Takes::Alone && !last)
                    ++i;
            } else if (option.joined && name.startsWith(optionName) &&
                       QStringView(name).mid(optionName.size()).startsWith(QLatin1Char('='))) {
                taken = true;
            }
            if (taken) {
                if (option.refused && refused)
                    *refused << QStringLiteral("The option %1 is not taken: %2.")
                                    .arg(argument.left(argument.indexOf(QLatin1Char('='))),
                                         QLatin1String(option.refused));
                break;
            }
        }
        if (!taken)
            left << argument;
    }
    return left;
}

// The usage names the program as it is installed, whatever path started it.
QString Usage(const QCommandLineParser& parser)
{
    QStringList lines = parser.helpText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("Usage: ")))
        lines.first() = QStringLiteral("Usage: vantrel [options]");
    return lines.join(QLatin1Char('\n'));
}

// Qt's options, for the help that lists them.
void AddQtOptions(QCommandLineParser& parser)
{
    for (const std::span<const QtOption> turn : QtTurns)
        for (const QtOption& option : turn)
            if (option.description)
                parser.addOption(QCommandLineOption(QString::fromLatin1(option.name),
                                                    QString::fromLatin1(option.description),
                                                    option.value ? QString::fromLatin1(option.value) : QString()));
}

void Refuse(const QString& why, const QCommandLineParser& parser)
{
    Tell(why + QLatin1Char('\n') + Usage(parser), true);
}

// The arguments as a refusal quotes them: a control character in one, a
// line break among them, is shown escaped. None of the program's options
// holds one, so none is read otherwise for it.
QStringList Quotable(const QStringList& arguments)
{
    QStringList quotable;
    for (const QString& argument : arguments)
        quotable << QString::fromStdString(ShownText(argument.toStdString(), LineBreaks::Escaped));
    return quotable;
}

// An answer that does not reach the output (a full disk, a pipe whose reader
// has gone) is a failure, said on the error stream where it can be.
int Answer(const QString& text, const char* what)
{
    if (Tell(text, false))
        return 0;
    const QString reason = QString::fromStdString(std::generic_category().message(errno));
    Tell(QStringLiteral("The %1 could not be written: %2.\n").arg(QLatin1String(what), reason), true);
    return 1;
}

} // namespace

QStringList WithoutQtOptions(const QStringList& arguments, QStringList* refused)
{
    QStringList left = arguments;
    for (const std::span<const QtOption> turn : QtTurns)
        left = TakeTurn(left, turn, refused);
    return left;
}

std::optional<int> ReadCommandLine(const QStringList& arguments, bool atStart)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A peg jumping puzzle on a triangle of 15 holes. It takes no arguments of its own:\n"
                       "start it, choose Start on its menu bar, and play. Qt's own options (-style,\n"
                       "-reverse, ...) are taken by Qt; --help-all lists them."));
    // As Qt's own options are written: -help is --help, and -vx is no -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QStringList refused;
    if (!parser.parse(Quotable(atStart ? WithoutQtOptions(arguments, &refused) : arguments))) {
        Refuse(parser.errorText(), parser);
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Refuse(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()), parser);
        return 2;
    }
    if (!refused.isEmpty()) {
        Refuse(refused.constFirst(), parser);
        return 2;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        AddQtOptions(parser);
        return Answer(Usage(parser), "usage");
    }
    if (parser.isSet(help))
        return Answer(Usage(parser), "usage");
    if (parser.isSet(version))
        return Answer(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                          QLatin1Char('\n'),
                      "version");
    return std::nullopt;
}

} // namespace vantrel
