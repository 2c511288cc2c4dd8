#pragma once

#include <QStringList>

#include <optional>

namespace vantrel {

// The game takes no command line of its own; as desktop programs do, it
// answers --help, --help-all (with Qt's options) and --version and ends.
// Qt's own options (-platform, -style, -reverse, ...) are Qt's: QApplication
// takes them out of the arguments it is given, but for those of Qt's that
// the game refuses (-visual, -stylesheet, -qwindowicon and -icon), which
// never reach it. Returns the status to end with, or nothing when the game
// is to start: 0 after the usage or the version (1 where it could not be
// written), 2 after a refused option or any other argument, which gets the
// usage too.
//
// Read twice. Before the application is made (atStart), from every
// argument: what Qt will take is passed over, as Qt takes it, and the rest
// is read. QApplication ends the process where it finds no display, so a
// wrong argument is refused here, display or none. After, from what Qt has
// left: an argument this reader passed over as Qt's and Qt did not take (an
// X11 option on another platform) is refused then.
std::optional<int> ReadCommandLine(const QStringList& arguments, bool atStart);

// The arguments QApplication leaves of these (the program's name first), as
// Qt 6 takes its options from them: -platform NAME, --platform NAME,
// -style=NAME, ..., with X11's own (-display, -geometry, ...) taken
// wherever the program may run on X11.
// The options among them that the game refuses go to refused, each with
// why, where it is given.
QStringList WithoutQtOptions(const QStringList& arguments, QStringList* refused = nullptr);

} // namespace vantrel
