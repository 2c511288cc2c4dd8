// Opening a web address through the Windows shell's default action.

#include "info/open_link.h"

#include <windows.h>

#include <shellapi.h>

namespace vantrel {

void OpenLink(const QString& address)
{
    if (!IsWebAddress(address))
        return;
    const QByteArray local = address.toLocal8Bit();
    ShellExecuteA(nullptr, nullptr, local.constData(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace vantrel
