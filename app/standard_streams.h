#pragma once

#include <QString>

#include <cstddef>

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
//
// A pipe whose reader has gone would end the program with SIGPIPE at the
// first write, by Qt, by a library (fontconfig, Mesa) or by the program
// itself: while this lives, SIGPIPE is ignored for the whole process, as
// Unix programs that write where they cannot know who reads do, so that
// such a write fails (EPIPE) and the message is dropped. Qt's QProcess gives
// every program it starts SIGPIPE's default back, so the programs the game
// starts (the browser, the system information tool) are not started with it
// ignored.
class ErrorStreamMessages {
public:
    ErrorStreamMessages();
    ~ErrorStreamMessages();
    ErrorStreamMessages(const ErrorStreamMessages&) = delete;
    ErrorStreamMessages& operator=(const ErrorStreamMessages&) = delete;
};

// Says text to the player who started the program from a command line, on
// its output or, for an error, on its error stream, with every control
// character in it escaped but its line breaks (ShownText): nothing it quotes
// (an argument, a display's name) reaches the terminal as the escape
// sequence it holds. The error stream is never waited for, as with Qt's
// messages. Returns whether the whole text was written; where not, errno
// says why.
bool Tell(const QString& text, bool error);

// Writes the bytes on the error stream as Qt's messages are written: what
// the stream cannot take at once is dropped. Safe in a signal handler.
void WriteToErrorStream(const char* bytes, std::size_t size);

} // namespace vantrel
