#include "app_info.h"

#include <QGuiApplication>

namespace vantrel::AppInfo {

QString Version() { return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision); }

void Register()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(Title));
    QCoreApplication::setApplicationVersion(Version());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(DesktopId));
}

} // namespace vantrel::AppInfo
