#include "info/start_program.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vantrel {

QString FindProgram(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

bool StartProgram(const QString& path, const QStringList& arguments)
{
    // QProcess runs the program itself, with these arguments as its argv:
    // nothing splits the path at its spaces.
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    return process.startDetached();
}

} // namespace vantrel
