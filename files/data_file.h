#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel {

class ProgramFolder;

// Reads the whole of one data file in the program's folder; appended is its
// name with the "/" that joins it to the folder ("/red.bmp"). Only a regular
// file is read: a folder, a named pipe, a device or a socket (or a link to
// one) is refused without waiting on it, and so is a file of more than limit
// bytes, before anything is read. A regular file is opened as any reader
// opens it: when another process holds it (a lease, as a file server takes
// for its client), the open waits, as long as the system lets the holder
// take to give it up. Failures throw DataFileError starting with the file's
// name and giving the system's reason: "red.bmp cannot be read: PATH could
// not be opened (Permission denied)."
std::string ReadDataFile(const ProgramFolder& folder, std::string_view appended, std::size_t limit);

// Throws the DataFileError that says memory ran out while the data file at
// appended in folder was read: "red.bmp cannot be read: memory ran out while
// reading PATH."
[[noreturn]] void RefuseOutOfMemory(const ProgramFolder& folder, std::string_view appended);

// Runs read, which reads the data file at appended in folder and makes of
// its bytes what the program keeps (a list, a picture): memory that runs out
// on the way, in the reading or in the making, is named as that, with the
// file. Every data file is read through it.
template <class Read> auto ReadingDataFile(const ProgramFolder& folder, std::string_view appended, Read&& read)
{
    try {
        return std::forward<Read>(read)();
    } catch (const std::bad_alloc&) {
        RefuseOutOfMemory(folder, appended);
    }
}

// What one read from an open file gave.
struct ReadResult {
    std::size_t bytes = 0;    // put in place; 0 at the end of the file
    bool interrupted = false; // a signal came first: nothing read
    std::string failure;      // the system's reason, when the read failed

    static ReadResult Read(std::size_t bytes) { return {bytes, false, {}}; }
    static ReadResult Interrupted() { return {0, true, {}}; }
    static ReadResult Failed(std::string reason) { return {0, false, std::move(reason)}; }
};
using ReadFunction = std::function<ReadResult(char* into, std::size_t room)>;

// How often in a row a read may be interrupted before the file counts as
// unreadable: a file system that interrupts every read would otherwise hold
// the program for ever.
inline constexpr int MaxInterruptions = 100;

// Reads the data file at appended in folder, open and seen to be size bytes
// long, to its end through read. An interrupted read is tried again,
// MaxInterruptions times in a row at most; a file that grows past limit
// meanwhile is refused as too large.
std::string ReadOpenFile(const ProgramFolder& folder, std::string_view appended, unsigned long long size,
                         std::size_t limit, const ReadFunction& read);

// The path as a message shows it: UTF-8, with every byte that is not part of
// a valid sequence shown as U+FFFD, and control characters escaped (\n, \t,
// \x1B, \u009B): they are never shown raw (ShownText).
std::string ShownPath(const std::filesystem::path& file);

} // namespace vantrel
