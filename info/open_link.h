#pragma once

#include <QString>

class QRect;
class QWidget;

namespace vantrel {

class InputHandlers;
class Link;

// Hands a web address to the desktop, which opens it in the default browser.
// Only http and https addresses are handed on; whether the desktop managed
// to open one is not reported.
void OpenLink(const QString& address);

// True for the addresses OpenLink hands on.
bool IsWebAddress(const QString& address);

// Where a link label lies: on the background of a window title's text (the
// help screen's), or on the window's own background (the About box's).
enum class LinkGround { TitleText, Window };

// Shows the address on the link: as wide as its text, pure blue and
// underlined. The blue is the design's; the ground, the system's, gives way
// where the blue cannot be read on it (KeepReadable).
void ShowAsLink(Link* link, const QString& address, LinkGround ground);

// The link lblLink at its place in parent: a click, Enter or Space on it, or
// a screen reader's press, hands its address, whatever it is then, to
// OpenLink.
Link* PlaceLink(QWidget* parent, const QRect& geometry, InputHandlers& input);

} // namespace vantrel
