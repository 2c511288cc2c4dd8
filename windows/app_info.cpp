#include "app_info.h"

#include <QCoreApplication>

namespace vantrel::AppInfo {

QString ProgramDirectory() { return QCoreApplication::applicationDirPath(); }

} // namespace vantrel::AppInfo
