// Opening a web address through Qt's desktop services, where there is no
// Windows shell.

#include "info/open_link.h"

#include <QDesktopServices>
#include <QUrl>

namespace vantrel {

void OpenLink(const QString& address)
{
    if (IsWebAddress(address))
        QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace vantrel
