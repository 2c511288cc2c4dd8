#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

// Reads the whole of one data file beside the program. Only a regular file
// is read: a folder, a named pipe, a device or a socket (or a link to one)
// is refused without waiting on it, and so is a file of more than limit
// bytes, before anything is read. Failures throw DataFileError starting with
// name: "red.bmp is not a regular file: ...".
std::string ReadDataFile(const std::filesystem::path& file, std::string_view name, std::size_t limit);

// The path as a message shows it: UTF-8, with every byte that is not part of
// a valid sequence shown as U+FFFD.
std::string ShownPath(const std::filesystem::path& file);

} // namespace vantrel
