#pragma once

#include <QPixmap>

#include <filesystem>

namespace vantrel {

// Reads a Windows bitmap named by a full path. A file that is missing, not
// a regular file, over MaxPictureBytes or MaxPictureSide, cut short, not a
// BMP or laid out in a way Qt could not show whole throws DataFileError
// naming the file and the reason.
QPixmap LoadPicture(const std::filesystem::path& file);

} // namespace vantrel
