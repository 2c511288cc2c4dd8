#pragma once

#include <QString>

class QLabel;

namespace vantrel {

// Hands a web address to the desktop, which opens it in the default browser.
// Only http and https addresses are handed on; whether the desktop managed
// to open one is not reported.
void OpenLink(const QString& address);

// True for the addresses OpenLink hands on.
bool IsWebAddress(const QString& address);

// Makes the label a link: sized to its text, pure blue and underlined.
void ShowAsLink(QLabel* label, const QString& address);

} // namespace vantrel
