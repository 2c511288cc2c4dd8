#include "files/data_file.h"

#include "files/data_file_error.h"
#include "files/descriptor_reserve.h"
#include "files/program_folder.h"

#include "tests/support/temp_folder.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// A file of the given text, read through a read function that is
// interrupted as the script says before each of its reads.
struct Interrupted {
    const char* name;
    std::vector<int> interruptionsBeforeEachRead; // then the text, a byte a read, and its end
    bool read;                                    // or refused as unreadable
    friend void PrintTo(const Interrupted& c, std::ostream* out) { *out << c.name; }
};

class ReadOpenFileInterrupted : public testing::TestWithParam<Interrupted> {};

TEST_P(ReadOpenFileInterrupted, TriesAgainABoundedNumberOfTimesInARow)
{
    const Interrupted& c = GetParam();
    const std::string text = "1,4,2";
    std::size_t read = 0, step = 0;
    int interruptions = 0;
    const ReadFunction reader = [&](char* into, std::size_t room) {
        const int wanted = step < c.interruptionsBeforeEachRead.size() ? c.interruptionsBeforeEachRead[step] : 0;
        if (interruptions < wanted) {
            ++interruptions;
            return ReadResult::Interrupted();
        }
        interruptions = 0;
        ++step;
        if (read == text.size() || room == 0)
            return ReadResult::Read(0);
        into[0] = text[read++];
        return ReadResult::Read(1);
    };
    test::TempFolder place;
    const ProgramFolder folder(place.Path());
    try {
        const std::string got = ReadOpenFile(folder, "/mpeg.dat", text.size(), 4096, reader);
        EXPECT_TRUE(c.read) << "read although interrupted without end";
        EXPECT_EQ(got, text);
    } catch (const DataFileError& error) {
        EXPECT_FALSE(c.read) << error.what();
        EXPECT_EQ(std::string(error.what()), "mpeg.dat cannot be read: " + (place.Path() / "mpeg.dat").string() +
                                                 " could not be read (interrupted 100 times in a row).");
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadOpenFileInterrupted,
                         testing::Values(Interrupted{"Never", {}, true},
                                         Interrupted{"NowAndThen", {3, 0, 7, 1, 0, 2}, true},
                                         // Each read that gets through starts the count again.
                                         Interrupted{"OftenButNeverTooOftenInARow", {99, 99, 99, 99, 99, 99}, true},
                                         Interrupted{"OnceTooOften", {0, 0, MaxInterruptions}, false},
                                         Interrupted{"Always", {1 << 30}, false}),
                         [](const testing::TestParamInfo<Interrupted>& info) { return info.param.name; });

TEST(ReadOpenFile, AFailedReadGivesTheSystemsReason)
{
    const ReadFunction reader = [](char*, std::size_t) { return ReadResult::Failed("Input/output error"); };
    test::TempFolder place;
    try {
        ReadOpenFile(ProgramFolder(place.Path()), "/red.bmp", 10, 4096, reader);
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()), "red.bmp cannot be read: " + (place.Path() / "red.bmp").string() +
                                                 " could not be read to its end (Input/output error).");
    }
}

// The folder is held, not its name: renamed while the program runs, it is
// still where the files are found, and messages name it where it is now.
// A control character in a path is shown escaped, never raw: a newline in a
// folder's name would read as the message's own line break.
// With every other descriptor taken, the reserve's are there to be given
// back: after Release the process can open files again. In a child process
// of its own, with a low limit.
TEST(DescriptorReserve, GivesBackWhatItHeldWhenNoneIsLeft)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit low{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &low) != 0)
            _exit(10);
        DescriptorReserve reserve;
        if (reserve.Held() != DescriptorReserve::Count)
            _exit(11);
        std::vector<int> taken;
        for (int fd; (fd = open("/dev/null", O_RDONLY)) >= 0;)
            taken.push_back(fd);
        if (errno != EMFILE)
            _exit(12);
        reserve.Release();
        for (int k = 0; k < DescriptorReserve::Count; ++k)
            if (open("/dev/null", O_RDONLY) < 0)
                _exit(13);
        _exit(open("/dev/null", O_RDONLY) < 0 ? 0 : 14);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no limit, 11 nothing held, 12 not out of descriptors, 13 too few given "
                                         "back, 14 more than were held";
}

// Under a low limit the reserve takes only what lies above what the game
// needs to play, and the limit it reads is the soft one, as ulimit -n sets
// it. Each limit in a child process of its own.
TEST(DescriptorReserve, LeavesTheGameWhatItNeedsToPlay)
{
    constexpr int Needed = DescriptorReserve::NeededToPlay;
    struct Case {
        rlim_t soft;
        int held;
    };
    for (const Case c : {Case{Needed + DescriptorReserve::Count + 10, DescriptorReserve::Count},
                         Case{Needed + DescriptorReserve::Count, DescriptorReserve::Count}, Case{Needed + 6, 6},
                         Case{Needed, 0}, Case{Needed - 4, 0}}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            rlimit limit = {};
            getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = c.soft;
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                _exit(10);
            if (DescriptorLimit() != c.soft)
                _exit(11);
            const DescriptorReserve reserve;
            _exit(reserve.Held() == c.held ? 0 : 12);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "soft limit " << c.soft << " (10 not set, 11 not read, 12 held other "
                                          << "than " << c.held << ")";
    }
}

// Memory that runs out while a data file is read is named as that, with the
// file: in a child process whose address space may grow by little more than
// what it already uses.
TEST(ReadingDataFile, NamesMemoryRunningOutWithTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator ends the process where memory runs out";
#endif
    // Larger than the allocator ever serves from memory it already holds
    // (it maps anything over 32 MiB afresh), whatever the tests before this
    // one in the process left it; a file with holes, so nothing is written.
    test::TempFolder folder;
    folder.Write("red.bmp", "");
    std::filesystem::resize_file(folder.Path() / "red.bmp", std::uintmax_t{48} << 20);
    const ProgramFolder program(folder.Path());
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answer[0]);
        std::string said;
        {
            std::ifstream statm("/proc/self/statm");
            unsigned long long pages = 0;
            statm >> pages;
            const rlimit little{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 20), RLIM_INFINITY};
            said.reserve(4096);
            if (pages == 0 || setrlimit(RLIMIT_AS, &little) != 0)
                _exit(10);
            try {
                ReadingDataFile(program, "/red.bmp", [&] { return ReadDataFile(program, "/red.bmp", 64 << 20); });
                said = "read it whole";
            } catch (const DataFileError& error) {
                said = error.what();
            } catch (const std::exception& error) {
                said = std::string("another error: ") + error.what();
            }
        }
        const ssize_t written = write(answer[1], said.data(), said.size());
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 11);
    }
    close(answer[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    close(answer[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "10 no limit set, 11 the answer not written";
    EXPECT_EQ(said,
              "red.bmp cannot be read: memory ran out while reading " + (folder.Path() / "red.bmp").string() + ".");
}

TEST(ShownPath, EscapesControlCharacters)
{
    struct Case {
        const char* path;
        const char* shown;
    };
    for (const Case& c :
         {Case{"/games/two\nlines/mpeg.dat", "/games/two\\nlines/mpeg.dat"}, Case{"/games/a\tb", "/games/a\\tb"},
          Case{"/games/\x1B[31mred", "/games/\\x1B[31mred"}, Case{"/games/\x7F", "/games/\\x7F"},
          Case{"/games/\xC2\x9B[1m", "/games/\\u009B[1m"}, Case{"/games/Sp\xC3\xA9l", "/games/Sp\xC3\xA9l"}})
        EXPECT_EQ(ShownPath(c.path), c.shown) << c.shown;
    test::TempFolder folder;
    const std::filesystem::path odd = folder.Path() / "two\nlines";
    std::filesystem::create_directory(odd);
    try {
        ReadDataFile(ProgramFolder(odd), "/mpeg.dat", 4096);
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find("two\\nlines"), std::string::npos) << message;
    }
}

// Deleted while the program runs, the folder is named where it was, as its
// name was, and a file missing from it is missing with it; a folder that
// is called "... (deleted)" keeps the whole of its name.
TEST(ProgramFolder, NamesAFolderDeletedMeanwhileWhereItWas)
{
    test::TempFolder place;
    const std::filesystem::path named = place.Path() / "Vantrel (deleted)";
    const std::filesystem::path doomed = place.Path() / "Vantrel";
    std::filesystem::create_directory(named);
    std::filesystem::create_directory(doomed);
    const ProgramFolder kept(named);
    const ProgramFolder folder(doomed);
    EXPECT_FALSE(folder.Deleted());
    std::filesystem::remove(doomed);
    EXPECT_TRUE(folder.Deleted());
    EXPECT_EQ(folder.Path(), doomed);
    EXPECT_EQ(folder.PathOf("/black.bmp"), doomed / "black.bmp");
    try {
        ReadDataFile(folder, "/black.bmp", 4096);
        FAIL() << "accepted";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "black.bmp is missing: the program's folder, " + doomed.string() + ", has been deleted.");
    }
    EXPECT_FALSE(kept.Deleted());
    EXPECT_EQ(kept.Path(), named);
}

TEST(ProgramFolder, FindsItsFilesAfterTheFolderIsMoved)
{
    test::TempFolder place;
    const std::filesystem::path before = place.Path() / "Vantrel";
    const std::filesystem::path after = place.Path() / "Vantrel moved";
    std::filesystem::create_directory(before);
    std::ofstream(before / "mpeg.dat", std::ios::binary) << "1,4,2\r\n";
    const ProgramFolder folder(before);
    std::filesystem::rename(before, after);
    EXPECT_EQ(ReadDataFile(folder, "/mpeg.dat", 4096), "1,4,2\r\n");
    EXPECT_EQ(folder.Path(), after);
    try {
        ReadDataFile(folder, "/red.bmp", 4096);
        FAIL() << "a missing file was read";
    } catch (const DataFileError& error) {
        EXPECT_EQ(std::string(error.what()), "red.bmp is missing: " + (after / "red.bmp").string() + " was not found.");
    }
}

// A folder whose path leaves no room for a file's full name: the files are
// opened in it, not by their full names.
TEST(ProgramFolder, ReadsItsFilesWhateverTheLengthOfItsPath)
{
    test::TempFolder place;
    std::filesystem::path path = place.Path();
    int at = ::open(path.c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(at, 0);
    while (path.native().size() < 4086) {
        const std::string step(std::min<std::size_t>(200, 4086 - path.native().size() - 1), 'd');
        ASSERT_EQ(::mkdirat(at, step.c_str(), 0700), 0) << std::strerror(errno);
        const int inner = ::openat(at, step.c_str(), O_PATH | O_DIRECTORY);
        ::close(at);
        at = inner;
        path /= step;
    }
    const int file = ::openat(at, "black.bmp", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "BM", 2), 2);
    ::close(file);
    ::close(at);
    ASSERT_GE((path / "black.bmp").native().size(), 4096u) << "the file's full name would fit";

    const ProgramFolder folder(path);
    EXPECT_EQ(ReadDataFile(folder, "/black.bmp", 4096), "BM");
}

// Another process holds a lease on the file, as a file server holds one for
// a client: the open waits until the holder gives it up, as any reader's
// does, instead of failing at once.
TEST(ReadDataFile, WaitsForALeaseToBeGivenUp)
{
    test::TempFolder place;
    place.Write("mpeg.dat", "1,4,2\r\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sigset_t asked;
        sigemptyset(&asked);
        sigaddset(&asked, SIGIO);
        sigprocmask(SIG_BLOCK, &asked, nullptr);
        const int fd = ::open((place.Path() / "mpeg.dat").c_str(), O_RDONLY);
        const bool holding = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
        (void)!::write(ready[1], holding ? "y" : "n", 1);
        if (!holding)
            ::_exit(1);
        int signal = 0;
        sigwait(&asked, &signal);
        ::usleep(500 * 1000);
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        ::_exit(0);
    }
    char holding = 0;
    ASSERT_EQ(::read(ready[0], &holding, 1), 1);
    ASSERT_EQ(holding, 'y') << "the lease could not be taken";
    const ProgramFolder folder(place.Path());
    EXPECT_EQ(ReadDataFile(folder, "/mpeg.dat", 4096), "1,4,2\r\n");
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder was never asked to give up its lease";
    ::close(ready[0]);
    ::close(ready[1]);
}

// Another file put in the data file's place, over and over, while the file
// is read: what is read is always a file as it was checked, a regular file
// within the limit, or the refusal names what the check found; the reader
// never waits on a named pipe put in its place, nor reads one, nor a file
// larger than the one checked. The two change places atomically where the
// file system can (RENAME_EXCHANGE), one after the other elsewhere.
TEST(ReadDataFile, ReadsTheFileItCheckedWhateverIsPutInItsPlace)
{
    const std::string shipped = "1,4,2\r\n";
    struct Other {
        const char* kind;
        const char* refusal; // what a read that checked it says
    };
    for (const Other& other : {Other{"a larger file", "holds 8192 bytes; the limit is 4096 bytes."},
                               Other{"a named pipe", "is a named pipe."}}) {
        SCOPED_TRACE(other.kind);
        test::TempFolder place;
        place.Write("mpeg.dat", shipped);
        const std::filesystem::path in = place.Path() / "mpeg.dat", out = place.Path() / "other";
        if (std::string(other.kind) == "a named pipe")
            ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0) << std::strerror(errno);
        else
            place.Write("other", std::string(8192, '1'));
        const ProgramFolder folder(place.Path());

        // In a process of its own: a thread would leave this one an arena
        // of memory that other tests must not find.
        const pid_t swapper = ::fork();
        ASSERT_GE(swapper, 0);
        if (swapper == 0) {
            const std::filesystem::path aside = place.Path() / "aside";
            for (;;)
                if (::renameat2(AT_FDCWD, in.c_str(), AT_FDCWD, out.c_str(), RENAME_EXCHANGE) != 0) {
                    ::rename(in.c_str(), aside.c_str());
                    ::rename(out.c_str(), in.c_str());
                    ::rename(aside.c_str(), out.c_str());
                }
        }
        int read = 0, refused = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int k = 0; k < 20000 && std::chrono::steady_clock::now() < deadline; ++k) {
            try {
                const std::string got = ReadDataFile(folder, "/mpeg.dat", 4096);
                EXPECT_TRUE(got == shipped) << "read " << got.size() << " bytes of another file";
                if (got != shipped)
                    break;
                ++read;
            } catch (const DataFileError& error) {
                const std::string message = error.what();
                const bool named = message.ends_with(other.refusal) || message.ends_with(" was not found.");
                EXPECT_TRUE(named) << message;
                if (!named)
                    break;
                ++refused;
            }
        }
        ::kill(swapper, SIGKILL);
        ::waitpid(swapper, nullptr, 0);
        EXPECT_GT(read, 0) << "the file was never read";
        EXPECT_GT(refused, 0) << "the other file was never found in its place";
    }
}

} // namespace
} // namespace vantrel
