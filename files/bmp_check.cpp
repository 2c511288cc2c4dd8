/*
 * Judges from the bytes of a BMP file whether Qt would show the whole picture, without decoding
 * any colours. CheckBmp reads the header, moves a position past masks and colour table to the
 * pixel data, then compares sizes for plain rows or has FollowRle trace a compressed stream. Each
 * step checks that its bytes exist before reading them, because the readers in Bytes do not. Where
 * a return sets no verdict, the one BmpCheck starts with stands.
 */
#include "files/bmp_check.h"

#include <cstdlib>
#include <vector>

namespace vantrel {
namespace {

// Field positions further down count from the start of the file, so 18 is the fourth byte of the
// info header.
constexpr std::size_t FileHeader = 14;

constexpr std::uint32_t Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3;

// Little-endian reads over bytes that the caller owns and must keep alive. Call Has before any
// read.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Size() const { return bytes_.size(); }
    // Subtracting after the first test avoids at + count, which could wrap round for a huge count.
    bool Has(std::size_t at, std::size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
    std::uint32_t Unsigned(std::size_t at, int size) const
    {
        // Goes from the highest byte down: 2C 01 gives 1, then 1 * 256 + 44 = 300.
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | bytes_[at + static_cast<std::size_t>(i)];
        return value;
    }
    std::int32_t Signed32(std::size_t at) const { return static_cast<std::int32_t>(Unsigned(at, 4)); }
    std::int16_t Signed16(std::size_t at) const { return static_cast<std::int16_t>(Unsigned(at, 2)); }
    std::uint8_t operator[](std::size_t at) const { return bytes_[at]; }

private:
    std::span<const std::uint8_t> bytes_;
};

// Sides are 64 bits wide so that the lowest 32-bit height can be negated and sizes multiplied
// without overflow. A core header leaves compression and coloursUsed at their defaults.
struct Header {
    std::uint32_t size = 0;
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bits = 0, compression = Rgb, coloursUsed = 0;
};

// What Qt reads of the info header. Sizes other than 40, 64, 108 and 124 are
// read as the 12-byte core header.
bool ReadHeader(const Bytes& b, Header& h)
{
    if (!b.Has(FileHeader, 4))
        return false;
    h.size = b.Unsigned(FileHeader, 4);
    const bool info = h.size == 40 || h.size == 64 || h.size == 108 || h.size == 124;
    const bool core = h.size == 12 || h.size == 52 || h.size == 56;
    if (!info && !core)
        return false;
    // Sizes 52 and 56 are read as 12 bytes here, yet h.size keeps the stated size, by which
    // CheckBmp steps over the header.
    const std::size_t read = info ? (h.size == 64 ? 40 : h.size) : 12;
    if (!b.Has(FileHeader, read))
        return false;
    if (info) {
        h.width = b.Signed32(18);
        h.height = b.Signed32(22);
        h.planes = b.Unsigned(26, 2);
        h.bits = b.Unsigned(28, 2);
        h.compression = b.Unsigned(30, 4);
        h.coloursUsed = b.Unsigned(46, 4);
    } else {
        h.width = b.Signed16(18);
        h.height = b.Signed16(20);
        h.planes = b.Unsigned(22, 2);
        h.bits = b.Unsigned(24, 2);
    }
    return true;
}

bool QtTakesLayout(const Header& h)
{
    const std::uint32_t n = h.bits;
    if (!(n == 1 || n == 4 || n == 8 || n == 16 || n == 24 || n == 32) || h.planes != 1 || h.compression > BitFields)
        return false;
    // Each compression goes only with its own depths: 8 bits with Rle8 passes, 8 bits with Rle4
    // does not, and 24 bits must be uncompressed.
    return h.compression == Rgb || (n == 4 && h.compression == Rle4) || (n == 8 && h.compression == Rle8) ||
           ((n == 16 || n == 32) && h.compression == BitFields);
}

// Follows an RLE stream exactly as Qt's decoder does, writing into a map of
// the bytes of its 8-bit image. The stream must be whole (every instruction
// complete, ending at the picture's end or an end marker rather than at the
// end of the file) and must set every pixel: Qt leaves the ones a stream
// skips as they were in memory.
BmpVerdict FollowRle(const Bytes& b, std::size_t at, std::int64_t w, std::int64_t h, bool four)
{
    // Rows are padded to a multiple of 4 bytes, so a width of 5 takes 8. The map has a flag for
    // the padding too.
    const std::int64_t bpl = (w + 3) / 4 * 4;
    std::vector<bool> set(static_cast<std::size_t>(bpl * h), false);
    const auto next = [&](std::uint8_t& byte) {
        if (at >= b.Size())
            return false;
        byte = b[at++];
        return true;
    };
    // The stream starts with the bottom row, while the map has the top row first. For 5 by 3
    // pixels, p starts at 16 and end is 21. Clipping every write to end keeps it inside the map,
    // though a long run may still flow into the padding and the row below.
    const std::int64_t end = (h - 1) * bpl + w;
    std::int64_t x = 0, y = 0, p = (h - 1) * bpl;
    const auto write = [&](std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i)
            set[static_cast<std::size_t>(p++)] = true;
    };
    // Ends at an end marker or once the last row's end-of-line is read, so a stream without the
    // marker can still be whole.
    while (y < h) {
        std::uint8_t byte = 0;
        if (!next(byte))
            return BmpVerdict::CutShort;
        if (byte != 0) {
            std::int64_t count = byte;
            if (p + count > end)
                count = end - p;
            // The colour is read only to prove that it is there; which pixels get set is all that
            // counts.
            std::uint8_t colour = 0;
            if (!next(colour))
                return BmpVerdict::CutShort;
            write(count);
            x += count;
            continue;
        }
        std::uint8_t code = 0;
        if (!next(code))
            return BmpVerdict::CutShort;
        if (code == 1)
            break;
        if (code == 0) {
            x = 0;
            ++y;
            p = (h - y - 1) * bpl;
        } else if (code == 2) {
            std::uint8_t dx = 0, dy = 0;
            if (!next(dx) || !next(dy))
                return BmpVerdict::CutShort;
            x += dx;
            y += dy;
            // Clamping keeps p inside the picture: in a width of 5, a move to column 7 lands on
            // column 4. It also means a jump cannot end the loop.
            if (x < 0 || x >= w)
                x = w - 1;
            if (y < 0 || y >= h)
                y = h - 1;
            p = (h - y - 1) * bpl + x;
        } else {
            std::int64_t count = code;
            if (p + count > end)
                count = end - p;
            // Uses the clipped count, not the one in the file. Five 4-bit pixels take 3 bytes, an
            // odd number, and the test below gives ((5 & 3) + 1) & 2 = 2, so one more byte is
            // skipped.
            std::int64_t data = four ? (count + 1) / 2 : count;
            if (!b.Has(at, static_cast<std::size_t>(data)))
                return BmpVerdict::CutShort;
            at += static_cast<std::size_t>(data);
            write(count);
            // Qt skips the word-alignment byte; at the very end of the file
            // that skip finds nothing, which is no harm.
            const bool pad = four ? (((count & 3) + 1) & 2) == 2 : (count & 1) == 1;
            if (pad && at < b.Size())
                ++at;
            x += count;
        }
    }
    // Looks at the w real columns alone; padding may stay unset.
    for (std::int64_t row = 0; row < h; ++row)
        for (std::int64_t column = 0; column < w; ++column)
            if (!set[static_cast<std::size_t>(row * bpl + column)])
                return BmpVerdict::NotShowable;
    return BmpVerdict::Showable;
}

} // namespace

BmpCheck CheckBmp(std::span<const std::uint8_t> data)
{
    const Bytes b(data);
    BmpCheck check;
    if (b.Size() < 2 || b[0] != 'B' || b[1] != 'M') {
        check.verdict = BmpVerdict::NotBmp;
        return check;
    }
    Header h;
    if (!b.Has(0, FileHeader) || !ReadHeader(b, h) || !QtTakesLayout(h))
        return check;
    // Filled in before the size tests, so a picture refused as too large still reports its sides.
    // A negative height counts by its absolute value.
    check.width = h.width;
    check.height = std::llabs(h.height);
    if (h.width <= 0 || h.height == 0)
        return check;
    // Must come before the products below and the map in FollowRle, whose size grows with both
    // sides.
    if (h.width > MaxPictureSide || check.height > MaxPictureSide) {
        check.verdict = BmpVerdict::TooLarge;
        return check;
    }
    const std::int64_t w = h.width, height = check.height;

    // Qt reads on from the end of the header: the masks of a bit-field
    // picture with a short header, then the colour table.
    std::size_t at = FileHeader + h.size;
    const bool bitFields = h.compression == BitFields;
    if (bitFields && h.size < 108) {
        if (!b.Has(at, 12)) {
            check.verdict = BmpVerdict::CutShort;
            return check;
        }
        at += 12;
    }
    if (bitFields) {
        // Headers of 108 bytes or more hold four masks themselves, at 54; shorter ones are
        // followed by three. With a 40-byte header both positions are 54.
        const std::size_t masks = h.size >= 108 ? 54 : FileHeader + h.size;
        for (int i = 0; i < (h.size >= 108 ? 4 : 3); ++i)
            if (b.Unsigned(masks + 4 * static_cast<std::size_t>(i), 4) == 0xFFFFFFFFu)
                return check;
    }
    if (h.bits <= 8) {
        // Zero means a full table, 16 entries at 4 bits. The signed cast turns counts from 2^31 up
        // negative, so the range test refuses them.
        const std::int64_t colours = h.coloursUsed ? static_cast<std::int32_t>(h.coloursUsed) : 1 << h.bits;
        if (colours < 1 || colours > 256)
            return check;
        const std::size_t table = static_cast<std::size_t>(colours) * (h.size == 12 ? 3 : 4);
        // Qt refuses a file that ends with its colour table.
        if (!b.Has(at, table + 1)) {
            check.verdict = BmpVerdict::CutShort;
            return check;
        }
        at += table;
    }
    // The stated offset can only move the position forward; one that is negative or points into
    // the header or table is ignored.
    const std::int64_t offset = b.Signed32(10);
    if (offset > static_cast<std::int64_t>(at))
        at = static_cast<std::size_t>(offset);
    if (at >= b.Size()) {
        check.verdict = BmpVerdict::CutShort;
        return check;
    }

    if (h.compression == Rle8 || h.compression == Rle4) {
        check.verdict = FollowRle(b, at, w, height, h.compression == Rle4);
        return check;
    }
    // Rounds each row up to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which gives 16
    // bytes. Bytes beyond the last row do no harm.
    const std::int64_t rowBytes = (w * h.bits + 31) / 32 * 4;
    check.verdict =
        b.Has(at, static_cast<std::size_t>(rowBytes * height)) ? BmpVerdict::Showable : BmpVerdict::CutShort;
    return check;
}

} // namespace vantrel
