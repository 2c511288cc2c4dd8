// Opening a web address through the Windows shell's default action.

#include "info/open_link.h"

#include <windows.h>

#include <shellapi.h>

namespace vantrel {

void OpenLink(const QString& address)
{
    if (!IsWebAddress(address))
        return;
    // The wide call, as for every call to Windows: an address with
    // characters outside the system's 8-bit code page reaches the shell whole.
    ShellExecuteW(nullptr, nullptr, reinterpret_cast<const wchar_t*>(address.utf16()), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace vantrel
