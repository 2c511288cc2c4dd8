#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::test {

// The parts of a BMP file; MakeBmp lays them out as a writer would.
struct BmpLayout {
    int headerSize = 40; // 12, 40, 52, 56, 64, 108 or 124
    int width = 2;
    int height = 2; // below 0: rows stored top down
    int bits = 24;
    int compression = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    std::vector<std::uint32_t> masks;   // bit fields: red, green, blue (and alpha)
    std::string pixels;                 // rows, bottom up unless top down, or the RLE stream
    long long offsetChange = 0;         // moves the declared start of the pixels
};

inline void Put(std::string& out, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string MakeBmp(const BmpLayout& bmp)
{
    const bool core = bmp.headerSize == 12 || bmp.headerSize == 52 || bmp.headerSize == 56;
    std::string header;
    Put(header, static_cast<std::uint32_t>(bmp.headerSize), 4);
    if (core) {
        Put(header, static_cast<std::uint16_t>(bmp.width), 2);
        Put(header, static_cast<std::uint16_t>(bmp.height), 2);
        Put(header, 1, 2);
        Put(header, static_cast<std::uint16_t>(bmp.bits), 2);
    } else {
        Put(header, static_cast<std::uint32_t>(bmp.width), 4);
        Put(header, static_cast<std::uint32_t>(bmp.height), 4);
        Put(header, 1, 2);
        Put(header, static_cast<std::uint16_t>(bmp.bits), 2);
        Put(header, static_cast<std::uint32_t>(bmp.compression), 4);
        Put(header, bmp.pixels.size(), 4);
        Put(header, 2835, 4);
        Put(header, 2835, 4);
        Put(header, bmp.palette.size(), 4);
        Put(header, 0, 4);
        if (bmp.headerSize >= 108)
            for (int i = 0; i < 4; ++i)
                Put(header, i < static_cast<int>(bmp.masks.size()) ? bmp.masks[static_cast<std::size_t>(i)] : 0, 4);
    }
    header.resize(static_cast<std::size_t>(bmp.headerSize), '\0');
    if (bmp.headerSize < 108)
        for (std::uint32_t mask : bmp.masks)
            Put(header, mask, 4);
    for (std::uint32_t colour : bmp.palette)
        Put(header, colour, bmp.headerSize == 12 ? 3 : 4);

    const std::uint64_t offset = 14 + header.size() + static_cast<std::uint64_t>(bmp.offsetChange);
    std::string file = "BM";
    Put(file, 14 + header.size() + bmp.pixels.size(), 4);
    Put(file, 0, 4);
    Put(file, offset, 4);
    return file + header + bmp.pixels;
}

// Rows of one colour at 24 bits a pixel, each padded to four bytes.
inline std::string SolidRows24(int width, int height, std::uint32_t rgb)
{
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            Put(rows, rgb, 3);
        rows.resize(rows.size() + static_cast<std::size_t>((4 - (width * 3) % 4) % 4), '\0');
    }
    return rows;
}

} // namespace vantrel::test
