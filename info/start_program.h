#pragma once

// Where there is no Windows shell, the one way this program starts another:
// the system information tool and the web browser alike.

#include <QString>
#include <QStringList>

namespace vantrel {

// The program PATH finds by that name, or, for a name with a folder in it,
// that file if it is a program; empty if there is none. The name is taken
// whole: a space in it is part of a folder's or the program's name.
QString FindProgram(const QString& name);

// Starts the program at path as a process of its own, without waiting for
// it, with each argument handed on as it stands. No shell or command line
// reads the path or the arguments. False if it could not be started (not
// there, not a program, its interpreter missing).
bool StartProgram(const QString& path, const QStringList& arguments);

} // namespace vantrel
