#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits.h>
#include <poll.h>
#include <signal.h>

namespace vantrel {

void OpenClosedStandardStreams()
{
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number is the closed stream's own: the streams below
        // it are open by now.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != stream)
            ::close(null);
    }
}

namespace {

QtMessageHandler before = nullptr;
struct sigaction pipesBefore = {};

// Writes as much of the line as the stream takes without waiting, a piece
// of at most PIPE_BUF bytes at a time (a pipe with room for one takes it
// whole), and drops the rest. A pipe whose reader has gone polls as
// writable, and the write then fails (EPIPE: SIGPIPE is ignored).
void WriteWithoutWaiting(const QByteArray& line)
{
    const char* data = line.constData();
    std::size_t left = static_cast<std::size_t>(line.size());
    while (left > 0) {
        pollfd stream{STDERR_FILENO, POLLOUT, 0};
        if (::poll(&stream, 1, 0) != 1 || !(stream.revents & POLLOUT))
            return;
        const ssize_t written = ::write(STDERR_FILENO, data, std::min<std::size_t>(left, PIPE_BUF));
        if (written <= 0)
            return;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    WriteWithoutWaiting(qFormatLogMessage(type, context, message).toLocal8Bit() + '\n');
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

ErrorStreamMessages::ErrorStreamMessages()
{
    struct sigaction ignored = {};
    ignored.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignored, &pipesBefore);
    before = qInstallMessageHandler(Handle);
}

ErrorStreamMessages::~ErrorStreamMessages()
{
    qInstallMessageHandler(before);
    ::sigaction(SIGPIPE, &pipesBefore, nullptr);
}

void Tell(const QString& text, bool error)
{
    std::FILE* stream = error ? stderr : stdout;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace vantrel
