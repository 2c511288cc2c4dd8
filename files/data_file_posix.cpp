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

bool Readable(const struct stat& seen, std::size_t limit)
{
    return S_ISREG(seen.st_mode) && seen.st_size >= 0 && static_cast<unsigned long long>(seen.st_size) <= limit;
}

// The way nearly every file is opened, in as few calls as the system needs:
// looked at by its name first, without being opened, so that nothing waits
// on a named pipe or wakes a device; a regular file of no more than limit
// bytes is then opened without waiting (O_NONBLOCK) and checked again where
// it is open, so that what is read is what was checked, whatever was put in
// its place meanwhile. -1 where anything else is so (a lease that the open
// would wait for, another kind of file, any error): the careful way then
// opens it, or says why not.
int OpenQuickly(int folder, const std::string& name, std::size_t limit, struct stat& seen)
{
    struct stat looked = {};
    if (::fstatat(folder, name.c_str(), &looked, 0) != 0 || !Readable(looked, limit))
        return -1;
    const int opened = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0)
        return -1;
    if (::fstat(opened, &seen) == 0 && Readable(seen, limit))
        return opened;
    ::close(opened);
    return -1;
}

// Found first without being opened for reading (O_PATH): nothing then waits
// on a named pipe or wakes a device, and the descriptor stands for the very
// file whose type is checked, whatever is put in its place. That file is
// then opened for reading through /proc/self/fd, as any reader opens a
// regular file: while another process holds a lease on it, the open waits
// for the holder to give it up, as long as the system's lease-break time
// allows. Anything else is refused, with the system's reason.
int OpenCarefully(const ProgramFolder& folder, std::string_view appended, const std::string& name, std::size_t limit,
                  struct stat& seen)
{
    const Descriptor found(
        OpenThroughInterruptions([&] { return ::openat(folder.Descriptor(), name.c_str(), O_PATH | O_CLOEXEC); }));
    if (found.Number() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            RefuseMissing(folder, appended);
        RefuseUnreadable(folder, appended, "could not be opened", Reason(error));
    }
    if (::fstat(found.Number(), &seen) != 0)
        RefuseUnreadable(folder, appended, "could not be opened", Reason(errno));
    if (!S_ISREG(seen.st_mode))
        RefuseNotRegular(folder, appended, Kind(seen.st_mode));
    if (!Readable(seen, limit))
        RefuseTooLarge(folder, appended, static_cast<unsigned long long>(seen.st_size), limit);
    const std::string same = "/proc/self/fd/" + std::to_string(found.Number());
    const int opened = OpenThroughInterruptions([&] { return ::open(same.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC); });
    if (opened < 0)
        RefuseUnreadable(folder, appended, "could not be opened", Reason(errno));
    return opened;
}

} // namespace

std::string ReadDataFile(const ProgramFolder& folder, std::string_view appended, std::size_t limit)
{
    const std::string name(FileName(appended));
    struct stat seen = {};
    int opened = OpenQuickly(folder.Descriptor(), name, limit, seen);
    if (opened < 0)
        opened = OpenCarefully(folder, appended, name, limit, seen);
    const Descriptor channel(opened);
    return ReadOpenFile(folder, appended, static_cast<unsigned long long>(seen.st_size), limit,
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
