/*
 * Turns the argument list into an exit status, or into nothing when the program should go on. Each
 * answer is written with Tell and handed back as a status, so ending the process is left to the
 * caller. Help and version are looked at before errors, and errors only on the second pass.
 */
#include "app/command_line.h"

#include "app/standard_streams.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace vantrel {

namespace {

// The usage names the program as it is installed, whatever path started it.
QString Usage(const QCommandLineParser& parser)
{
    QStringList lines = parser.helpText().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("Usage: ")))
        lines.first() = QStringLiteral("Usage: vantrel [options]");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

std::optional<int> ReadCommandLine(const QStringList& arguments, bool atStart)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A peg jumping puzzle on a triangle of 15 holes. It takes no "
                                                    "arguments: start it, choose Start on its menu bar, and play."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // parse() only reports a mistake, where process() would end the program itself. Its result is
    // kept for later, so --help beside an unknown option still prints the usage and returns 0.
    const bool understood = parser.parse(arguments);
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        Tell(Usage(parser), false);
        return 0;
    }
    if (parser.isSet(version)) {
        Tell(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
                 QLatin1Char('\n'),
             false);
        return 0;
    }
    // An option unknown here may be one of Qt's own, still in the list until QApplication takes it
    // out, so errors wait for the second pass.
    if (atStart)
        return std::nullopt;
    if (!understood) {
        Tell(parser.errorText() + QLatin1Char('\n') + Usage(parser), true);
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Tell(QStringLiteral("Unexpected argument '%1'.\n").arg(parser.positionalArguments().constFirst()) +
                 Usage(parser),
             true);
        return 2;
    }
    return std::nullopt;
}

} // namespace vantrel
