#include "ui/basics/app_info.h"

#include "program_icon_pixels.h"

#include "ui/basics/version.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace vantrel::AppInfo {

QString Title() { return QString::fromLatin1(Project::Title); }

QString Version() { return QStringLiteral("%1.%2.%3").arg(Project::Major).arg(Project::Minor).arg(Project::Revision); }

QString ShortVersion() { return QStringLiteral("%1.%2").arg(Project::Major).arg(Project::Minor); }

QString Publisher() { return QString::fromUtf8(Project::Publisher); }

QString CopyrightLine() { return QStringLiteral("\u00A9 %1 %2").arg(QString::fromLatin1(Project::Year), Publisher()); }

QString DesktopId() { return QString::fromLatin1(Project::DesktopId); }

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

void RegisterName()
{
    QCoreApplication::setApplicationName(Title());
    QCoreApplication::setApplicationVersion(Version());
}

void Register()
{
    RegisterName();
    QGuiApplication::setDesktopFileName(DesktopId());
    QGuiApplication::setWindowIcon(Icon());
}

} // namespace vantrel::AppInfo
