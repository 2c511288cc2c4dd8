#include "ui/basics/picture.h"

#include "files/bmp_check.h"
#include "files/data_file.h"
#include "files/data_file_error.h"
#include "files/program_folder.h"

#include <QImage>

#include <new>
#include <string>

namespace vantrel {
namespace {

// The messages name the file and where it is now: made only once there is
// one, as finding the folder's path asks the system.
[[noreturn]] void Fail(const ProgramFolder& folder, std::string_view appended, const std::string& reason)
{
    const std::filesystem::path file = folder.PathOf(appended);
    throw DataFileError(ShownPath(file.filename()) + " cannot be shown: " + ShownPath(file) + " " + reason + ".");
}

[[noreturn]] void FailTooLarge(const ProgramFolder& folder, std::string_view appended, const BmpCheck& check)
{
    const std::filesystem::path file = folder.PathOf(appended);
    throw DataFileError(ShownPath(file.filename()) + " is too large: " + ShownPath(file) + " is " +
                        std::to_string(check.width) + " by " + std::to_string(check.height) + " pixels; the limit is " +
                        std::to_string(MaxPictureSide) + " by " + std::to_string(MaxPictureSide) + ".");
}

} // namespace

QPixmap LoadPicture(const ProgramFolder& folder, std::string_view appended)
{
    return ReadingDataFile(folder, appended, [&] {
        const std::string bytes = ReadDataFile(folder, appended, MaxPictureBytes);
        const BmpCheck check = CheckBmp({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
        switch (check.verdict) {
        case BmpVerdict::NotBmp:
            Fail(folder, appended, "is not a BMP picture");
        case BmpVerdict::TooLarge:
            FailTooLarge(folder, appended, check);
        case BmpVerdict::CutShort:
            Fail(folder, appended, "is cut short");
        case BmpVerdict::NotShowable:
            Fail(folder, appended, "is not a picture this program can show");
        case BmpVerdict::Showable:
            break;
        }
        // Qt says a picture it cannot make room for is one it cannot read: a
        // picture the check passed, which then does not decode, is asked
        // once more for its room.
        QImage image;
        if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP")) {
            if (QImage(static_cast<int>(check.width), static_cast<int>(check.height), QImage::Format_ARGB32).isNull())
                throw std::bad_alloc();
            Fail(folder, appended, "is not a picture this program can show");
        }
        QPixmap pixmap = QPixmap::fromImage(image);
        if (pixmap.isNull())
            throw std::bad_alloc();
        return pixmap;
    });
}

} // namespace vantrel
