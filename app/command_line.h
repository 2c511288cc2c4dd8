#pragma once

#include <QStringList>

#include <optional>

namespace vantrel {

// The game takes no command line of its own; as desktop programs do, it
// answers --help and --version and ends. Returns the status to end with, or
// nothing when the game is to start: 0 after the usage or the version, 2
// after any other argument, which gets the usage too.
//
// Read twice: before the application is made (atStart), for --help and
// --version alone, which need no display; and after, once Qt has taken its
// own options (-style, -platform, ...) from the arguments, for the rest.
std::optional<int> ReadCommandLine(const QStringList& arguments, bool atStart);

} // namespace vantrel
