#include "app/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>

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

void Tell(const QString& text, bool error)
{
    std::FILE* stream = error ? stderr : stdout;
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace vantrel
