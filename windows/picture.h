#pragma once

#include <QPixmap>
#include <QString>

namespace vantrel {

// Reads a Windows bitmap named by a full path. A missing, unreadable, cut
// short or non-BMP file throws DataFileError naming the file and the reason.
QPixmap LoadPicture(const QString& path);

} // namespace vantrel
