#include "picture.h"

#include "data_file_error.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace vantrel {
namespace {

std::uint32_t Le(const QByteArray& bytes, int at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    const QString name = QFileInfo(path).fileName();
    throw DataFileError((name + QLatin1String(" cannot be shown: ") + path + QLatin1Char(' ') + reason + QLatin1Char('.'))
                            .toStdString());
}

// Qt's reader shows a bitmap whose pixel rows run short with the missing rows
// blank, so a cut-short file is caught here, from the sizes in its header.
bool PixelRowsComplete(const QByteArray& bytes)
{
    constexpr int FileHeader = 14, InfoHeader = 40;
    if (bytes.size() < FileHeader + InfoHeader || Le(bytes, 14, 4) < std::uint32_t(InfoHeader))
        return true;
    const std::uint32_t compression = Le(bytes, 30, 4);
    if (compression != 0 && compression != 3)
        return true;
    const std::int64_t width = static_cast<std::int32_t>(Le(bytes, 18, 4));
    const std::int64_t height = std::llabs(static_cast<std::int32_t>(Le(bytes, 22, 4)));
    const std::int64_t bitsPerPixel = Le(bytes, 28, 2);
    const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return std::int64_t(Le(bytes, 10, 4)) + rowBytes * height <= bytes.size();
}

} // namespace

QPixmap LoadPicture(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw DataFileError(
            (info.fileName() + QLatin1String(" is missing: ") + path + QLatin1String(" was not found.")).toStdString());
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        Fail(path, QStringLiteral("could not be opened"));
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        Fail(path, QStringLiteral("is not a BMP picture"));
    if (!PixelRowsComplete(bytes))
        Fail(path, QStringLiteral("is cut short"));
    QImage image;
    if (!image.loadFromData(bytes, "BMP"))
        Fail(path, QStringLiteral("is not a readable BMP picture"));
    return QPixmap::fromImage(image);
}

} // namespace vantrel
