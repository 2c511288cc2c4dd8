#include "app_info.h"

#include "program_icon_pixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace vantrel::AppInfo {

QString Version() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }

// The desktop's icon at the sizes title bars, task bars and window switchers
// ask for; larger ones come from the desktop's own icon theme. The window
// system is handed every size the icon has when a window is made, so the
// icon holds no more than these, and holds them as pixels, built in: the
// program decodes no picture before its first window is drawn.
QIcon Icon()
{
    QIcon icon;
    for (const IconPixels::Picture& picture : IconPixels::Pictures) {
        const QImage pixels(picture.rgba, picture.size, picture.size, picture.size * 4, QImage::Format_RGBA8888);
        icon.addPixmap(QPixmap::fromImage(pixels));
    }
    return icon;
}

void Register()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(Title));
    QCoreApplication::setApplicationVersion(Version());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId));
    QGuiApplication::setWindowIcon(Icon());
}

} // namespace vantrel::AppInfo
