#include "app_info.h"

#include <QGuiApplication>

namespace vantrel::AppInfo {

QString Version() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }

QIcon Icon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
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
