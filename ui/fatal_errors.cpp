/*
 * Shows an escaped error, then ends the event loop.
 */
#include "ui/fatal_errors.h"

#include <QCoreApplication>

namespace vantrel {

FatalErrors::FatalErrors(MessageService& messages) : messages_(messages) {}

void FatalErrors::Report(const char* text)
{
    // Set before the box opens, so Run drops every later handler.
    failed_ = true;
    messages_.ShowMessage(text);
    QCoreApplication::exit(ExitStatus);
}

} // namespace vantrel
