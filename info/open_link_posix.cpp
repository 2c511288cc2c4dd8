// Opening a web address where there is no Windows shell: the desktop's
// opener, xdg-open, or else the browsers BROWSER names, is started as a
// program with the address as its one argument.

#include "info/open_link.h"

#include "info/start_program.h"

#include <QDebug>
#include <QStringList>

namespace vantrel {
namespace {

// The openers to try, in turn: xdg-open, then each entry of BROWSER (a
// list of programs, parted by colons, as the convention has it). An entry
// names one program, taken whole, however many spaces its folders' names
// hold; the address becomes its argument, so a "%s" in it is not read.
QStringList Openers()
{
    QStringList openers{QStringLiteral("xdg-open")};
    openers += qEnvironmentVariable("BROWSER").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return openers;
}

} // namespace

void OpenLink(const QString& address)
{
    if (!IsWebAddress(address))
        return;
    for (const QString& opener : Openers()) {
        const QString path = FindProgram(opener);
        if (!path.isEmpty() && StartProgram(path, {address}))
            return;
    }
    // Nothing on the screen says so, as a browser that does not come up
    // says nothing either; the error stream has the one line.
    qWarning().noquote() << "No web browser could be started to open" << address
                         << "(no xdg-open on PATH, and none of BROWSER starts)";
}

} // namespace vantrel
