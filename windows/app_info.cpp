#include "app_info.h"

#include <QGuiApplication>

namespace vantrel::AppInfo {

QString Version() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }

// The sizes title bars, task bars and window switchers ask for; larger ones
// come from the desktop's own icon theme. The window system is handed every
// size the icon has when a window is made, each decoded and converted then,
// so the icon holds no more than these.
QIcon Icon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icon/%1x%1/%2.png").arg(size).arg(QString::fromLatin1(DesktopId)), QSize(size, size));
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
