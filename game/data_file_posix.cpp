/*
 * Opens a data file on POSIX systems and returns its bytes, or throws through the Refuse
 * functions. Type and size are judged on the open descriptor, so they belong to the very file that
 * is then read. Only a regular file within the limit gets as far as ReadToEnd, which calls back
 * here for each read.
 */
#include "game/data_file.h"

#include "data_file_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel {
namespace {

std::string_view Kind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not an ordinary file";
}

// Owns the descriptor and closes it on every way out, a thrown refusal included. Copying is
// deleted because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { ::close(fd_); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::string ReadDataFile(const std::filesystem::path& file, std::string_view name, std::size_t limit)
{
    // Non-blocking, so that a named pipe with no writer cannot hold the open;
    // the type is then taken from the open descriptor itself.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since a later call may overwrite errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            RefuseMissing(name, file);
        // Some things cannot be opened at all, a socket for one; asking by path still lets the
        // message name the kind.
        struct stat seen {};
        if (::stat(file.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode))
            RefuseNotRegular(name, file, Kind(seen.st_mode));
        RefuseUnreadable(name, file, "could not be opened");
    }
    const Descriptor channel(fd);
    struct stat opened {};
    if (::fstat(channel.get(), &opened) != 0)
        RefuseUnreadable(name, file, "could not be opened");
    if (!S_ISREG(opened.st_mode))
        RefuseNotRegular(name, file, Kind(opened.st_mode));
    if (opened.st_size < 0 || static_cast<unsigned long long>(opened.st_size) > limit)
        RefuseTooLarge(name, file, static_cast<unsigned long long>(opened.st_size), limit);

    return ReadToEnd(name, file, static_cast<unsigned long long>(opened.st_size), limit,
                     [&](char* into, std::size_t room) -> long long {
                         // A read interrupted by a signal before it got any bytes is simply
                         // repeated; any other failure goes back as -1, which ReadToEnd refuses.
                         for (;;) {
                             const ssize_t got = ::read(channel.get(), into, room);
                             if (got >= 0 || errno != EINTR)
                                 return got;
                         }
                     });
}

} // namespace vantrel
