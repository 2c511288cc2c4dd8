#include "files/data_file.h"

#include "data_file_internal.h"
#include "files/program_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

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

std::string Reason(int error) { return std::generic_category().message(error); }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Number() const { return fd_; }

private:
    int fd_;
};

// An open that a signal interrupts is made again, as often as a read may be.
template <class Open> int OpenThroughInterruptions(Open open)
{
    int fd = -1;
    for (int tries = 0; tries < MaxInterruptions; ++tries) {
        fd = open();
        if (fd >= 0 || errno != EINTR)
            break;
    }
    return fd;
}

} // namespace

std::string ReadDataFile(const ProgramFolder& folder, std::string_view appended, std::size_t limit)
{
    const std::string_view name = FileName(appended);
    const std::filesystem::path file = folder.PathOf(appended);

    // Found first without being opened for reading (O_PATH): nothing then
    // waits on a named pipe or wakes a device, and the descriptor stands for
    // the very file whose type is checked, whatever is put in its place.
    const Descriptor found(OpenThroughInterruptions(
        [&] { return ::openat(folder.Descriptor(), std::string(name).c_str(), O_PATH | O_CLOEXEC); }));
    if (found.Number() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            RefuseMissing(name, file);
        RefuseUnreadable(name, file, "could not be opened", Reason(error));
    }
    struct stat seen = {};
    if (::fstat(found.Number(), &seen) != 0)
        RefuseUnreadable(name, file, "could not be opened", Reason(errno));
    if (!S_ISREG(seen.st_mode))
        RefuseNotRegular(name, file, Kind(seen.st_mode));
    if (seen.st_size < 0 || static_cast<unsigned long long>(seen.st_size) > limit)
        RefuseTooLarge(name, file, static_cast<unsigned long long>(seen.st_size), limit);

    // The same file, opened for reading as any reader opens a regular file:
    // while another process holds a lease on it, the open waits for the
    // holder to give it up, as long as the system's lease-break time allows.
    const std::string same = "/proc/self/fd/" + std::to_string(found.Number());
    const Descriptor channel(
        OpenThroughInterruptions([&] { return ::open(same.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC); }));
    if (channel.Number() < 0)
        RefuseUnreadable(name, file, "could not be opened", Reason(errno));

    return ReadOpenFile(name, file, static_cast<unsigned long long>(seen.st_size), limit,
                        [&](char* into, std::size_t room) -> ReadResult {
                            const ssize_t got = ::read(channel.Number(), into, room);
                            if (got >= 0)
                                return ReadResult::Read(static_cast<std::size_t>(got));
                            if (errno == EINTR)
                                return ReadResult::Interrupted();
                            return ReadResult::Failed(Reason(errno));
                        });
}

} // namespace vantrel
