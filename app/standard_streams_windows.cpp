#include "app/standard_streams.h"

#include "files/utf8.h"

#include "ui/basics/version.h"

#include <windows.h>

namespace vantrel {

// A Windows program with windows of its own has no standard streams to speak
// of, and its files and windows are handles, never their numbers.
void OpenClosedStandardStreams() {}

ErrorStreamMessages::ErrorStreamMessages() = default;

ErrorStreamMessages::~ErrorStreamMessages() = default;

// A program with windows of its own has no console to write to: what it has
// to say comes in a box.
bool Tell(const QString& text, bool error)
{
    const QString shown = QString::fromStdString(ShownText(text.toStdString(), LineBreaks::Kept));
    const QString title = QString::fromLatin1(Project::Title);
    return MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(shown.utf16()),
                       reinterpret_cast<const wchar_t*>(title.utf16()),
                       MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION)) != 0;
}

void WriteToErrorStream(const char*, std::size_t) {}

} // namespace vantrel
