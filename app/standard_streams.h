#pragma once

#include <QString>

namespace vantrel {

// Gives each of the standard streams that the program was started without
// (a launcher or a service manager may close them) the null device, before
// anything else opens a file or a connection: otherwise the next one opened
// takes its number, and the first warning Qt writes to its error stream goes
// into the X connection or a data file.
void OpenClosedStandardStreams();

// Says text to the player who started the program from a command line, on
// its output or, for an error, on its error stream.
void Tell(const QString& text, bool error);

} // namespace vantrel
