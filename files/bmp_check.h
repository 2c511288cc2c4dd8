#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrel {

// The largest picture a hole is asked to show: a hole is 44 pixels across
// at the usual scale, so these leave room for large screens and refuse
// pictures that would only make the board slow.
inline constexpr std::size_t MaxPictureBytes = 1024 * 1024;
inline constexpr int MaxPictureSide = 512;

enum class BmpVerdict {
    Showable,
    NotBmp,      // no "BM" at the start
    TooLarge,    // width or height over MaxPictureSide
    CutShort,    // the pixels the header promises are not all in the file
    NotShowable, // a layout the check cannot vouch for
};

struct BmpCheck {
    BmpVerdict verdict = BmpVerdict::NotShowable;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Reads the headers of a BMP file as Qt's reader reads them (the 12-byte
// core header, the 40, 64, 108 and 124-byte info headers; 52 and 56-byte
// headers the way Qt takes them, as core headers) and follows its pixel data
// (rows, RLE4 and RLE8 runs, bit fields, top-down pictures) so as to accept
// only a file from which Qt sets every pixel of the picture from the file's
// own bytes. Qt leaves the pixels of a short file as it found them in memory.
BmpCheck CheckBmp(std::span<const std::uint8_t> bytes);

} // namespace vantrel
