#pragma once

#include <QString>

namespace vantrel {

// Gives each of the standard streams that the program was started without
// (a launcher or a service manager may close them) the null device, before
// anything else opens a file or a connection: otherwise the next one opened
// takes its number, and the first warning Qt writes to its error stream goes
// into the X connection or a data file.
void OpenClosedStandardStreams();

// Qt's messages go to the error stream without ever making the game wait on
// it: what the stream cannot take at once (a pipe that nobody reads, a
// terminal paused with Ctrl-S) is dropped, and the game goes on. Installed
// first thing in main(), before anything can warn, for as long as it lives;
// on Windows, where the program has no console, Qt's own handling stays.
class ErrorStreamMessages {
public:
    ErrorStreamMessages();
    ~ErrorStreamMessages();
    ErrorStreamMessages(const ErrorStreamMessages&) = delete;
    ErrorStreamMessages& operator=(const ErrorStreamMessages&) = delete;
};

// Says text to the player who started the program from a command line, on
// its output or, for an error, on its error stream.
void Tell(const QString& text, bool error);

} // namespace vantrel
