#pragma once

#include <QPixmap>

#include <string_view>

namespace vantrel {

class ProgramFolder;

// Reads a Windows bitmap in the program's folder, named as it is appended to
// the folder ("/red.bmp"). A file that is missing, not
// a regular file, over MaxPictureBytes or MaxPictureSide, cut short, not a
// BMP or laid out in a way Qt could not show whole throws DataFileError
// naming the file and the reason.
QPixmap LoadPicture(const ProgramFolder& folder, std::string_view appended);

} // namespace vantrel
