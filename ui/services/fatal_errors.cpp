#include "ui/services/fatal_errors.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace vantrel {

FatalErrors::FatalErrors(MessageService& messages) : messages_(messages) {}

// The message goes to the error stream as well, where it stays when the box
// cannot be shown, and for whoever started the program from a terminal.
void FatalErrors::Report(const char* text)
{
    failed_ = true;
    if (prepare_)
        prepare_();
    qCritical("%s", text);
    messages_.ShowMessage(text);
    QCoreApplication::exit(ExitStatus);
}

} // namespace vantrel
