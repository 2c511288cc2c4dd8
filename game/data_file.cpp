/*
 * Words the refusals of a data file as DataFileError and reads an open file to its end for the
 * per-system readers. The Refuse functions always throw, so a caller's next line runs only when
 * its check passed. Paths enter the messages through ShownPath, which makes them valid UTF-8.
 * ReadToEnd gets the size seen at opening and a read callback, and keeps to the limit even if the
 * file has grown since.
 */
#include "data_file.h"

#include "data_file_error.h"
#include "data_file_internal.h"

namespace vantrel {
namespace {

// The length of the valid UTF-8 sequence starting at text[at], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrowed range: after E0 it starts at A0 to shut out overlong
        // forms, after ED it ends at 9F to shut out surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

} // namespace

std::string ShownPath(const std::filesystem::path& file)
{
    const std::u8string u8 = file.u8string();
    const std::string_view bytes(reinterpret_cast<const char*>(u8.data()), u8.size());
    std::string shown;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = Utf8Length(bytes, at);
        if (length == 0) {
            shown += "\xEF\xBF\xBD";
            ++at;
        } else {
            shown += bytes.substr(at, length);
            at += length;
        }
    }
    return shown;
}

void RefuseMissing(std::string_view name, const std::filesystem::path& file)
{
    throw DataFileError(std::string(name) + " is missing: " + ShownPath(file) + " was not found.");
}

void RefuseNotRegular(std::string_view name, const std::filesystem::path& file, std::string_view kind)
{
    throw DataFileError(std::string(name) + " is not a regular file: " + ShownPath(file) + " is " + std::string(kind) +
                        ".");
}

void RefuseUnreadable(std::string_view name, const std::filesystem::path& file, std::string_view why)
{
    throw DataFileError(std::string(name) + " cannot be read: " + ShownPath(file) + " " + std::string(why) + ".");
}

void RefuseTooLarge(std::string_view name, const std::filesystem::path& file, unsigned long long size,
                    std::size_t limit)
{
    throw DataFileError(std::string(name) + " is too large: " + ShownPath(file) + " holds " +
                        (size > limit ? std::to_string(size) : "more than " + std::to_string(limit)) +
                        " bytes; the limit is " + std::to_string(limit) + " bytes.");
}

std::string ReadToEnd(std::string_view name, const std::filesystem::path& file, unsigned long long size,
                      std::size_t limit, const std::function<long long(char* into, std::size_t room)>& read)
{
    // One byte more than expected, so the read that finds the end still has room: 10 bytes fill 10
    // of 11, and the next read returns 0. With no room left, a 0 would not prove the end.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer means the file outgrew its size. It is enlarged once, to limit + 1;
        // filling that too proves the file too large, and size 0 makes the message say "more
        // than".
        if (filled == bytes.size()) {
            if (bytes.size() > limit)
                RefuseTooLarge(name, file, 0, limit);
            bytes.resize(limit + 1);
        }
        const long long got = read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0)
            RefuseUnreadable(name, file, "could not be read to its end");
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace vantrel
