#include "app/standard_streams.h"

#include "files/utf8.h"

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

// Writes as much of the bytes as the stream takes without waiting, a piece
// of at most PIPE_BUF bytes at a time (a pipe with room for one takes it
// whole), and drops the rest. A pipe whose reader has gone polls as
// writable, and the write then fails (EPIPE: SIGPIPE is ignored). Returns
// whether they were all written.
bool WriteWithoutWaiting(const char* data, std::size_t left)
{
    while (left > 0) {
        pollfd stream{STDERR_FILENO, POLLOUT, 0};
        if (::poll(&stream, 1, 0) != 1 || !(stream.revents & POLLOUT)) {
            errno = EAGAIN;
            return false;
        }
        const ssize_t written = ::write(STDERR_FILENO, data, std::min<std::size_t>(left, PIPE_BUF));
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

QByteArray Shown(const QString& text)
{
    return QByteArray::fromStdString(ShownText(text.toStdString(), LineBreaks::Kept));
}

// The message is what may quote what the program was handed (a platform's
// name, a style's); the pattern around it (QT_MESSAGE_PATTERN) is the
// player's own, colours and all.
void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QByteArray line = qFormatLogMessage(type, context, QString::fromUtf8(Shown(message))).toUtf8() + '\n';
    WriteWithoutWaiting(line.constData(), static_cast<std::size_t>(line.size()));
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

void WriteToErrorStream(const char* bytes, std::size_t size) { WriteWithoutWaiting(bytes, size); }

bool Tell(const QString& text, bool error)
{
    const QByteArray shown = Shown(text);
    if (error)
        return WriteWithoutWaiting(shown.constData(), static_cast<std::size_t>(shown.size()));
    return std::fputs(shown.constData(), stdout) >= 0 && std::fflush(stdout) == 0;
}

} // namespace vantrel
