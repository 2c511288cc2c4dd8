// Feeds the picture check arbitrary bytes. Whatever it accepts, Qt's reader
// must decode, and every pixel must come from the file's own bytes: decoded
// into memory filled with 0x00 and again into memory filled with 0xFF, and
// again with bytes appended to the file, the pictures must be the same.
// Anything else stops the fuzzer.

#include "files/bmp_check.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Decodes into image as it stands when its size and format are the
// picture's: Qt then writes over the memory that is there.
bool DecodeInto(const QByteArray& bytes, QImage& image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    return reader.read(&image);
}

// The pixels as stored, row by row, and the colour table: QImage's own
// comparison looks colours up by index, and a picture may hold indices its
// table does not have (Qt shows them in the table's last colour).
bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format() || a.colorTable() != b.colorTable())
        return false;
    const std::size_t rowBytes = (static_cast<std::size_t>(a.width()) * a.depth() + 7) / 8;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0)
            return false;
    return true;
}

QImage Prefilled(const QImage& shape, int byte)
{
    QImage image(shape.size(), shape.format());
    std::memset(image.bits(), byte, static_cast<std::size_t>(image.sizeInBytes()));
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vantrel::BmpCheck check = vantrel::CheckBmp({data, size});
    if (check.verdict != vantrel::BmpVerdict::Showable)
        return 0;
    Require(check.width >= 1 && check.width <= vantrel::MaxPictureSide);
    Require(check.height >= 1 && check.height <= vantrel::MaxPictureSide);

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QImage shape;
    Require(DecodeInto(bytes, shape));
    Require(shape.width() == check.width && shape.height() == check.height);

    QImage zeros = Prefilled(shape, 0x00);
    QImage ones = Prefilled(shape, 0xFF);
    Require(DecodeInto(bytes, zeros) && DecodeInto(bytes, ones));
    Require(SamePixels(zeros, ones));

    QImage padded;
    Require(DecodeInto(bytes + QByteArray(512, '\xA5'), padded));
    Require(SamePixels(padded, zeros));
    return 0;
}
