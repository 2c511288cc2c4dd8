#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace vantrel {

// What a screen reader sees of the program's own widgets, for
// QAccessible::installFactory: child windows and their frames (not showing
// while a maximized child covers them), holes (buttons that hold a peg or
// not, selected while chosen) and links (named by their address). Presses
// return at once and the click follows from the event loop.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object);

} // namespace vantrel
