#pragma once

namespace vantrel {

// Gives each of the standard streams that the program was started without
// (a launcher or a service manager may close them) the null device, before
// anything else opens a file or a connection: otherwise the next one opened
// takes its number, and the first warning Qt writes to its error stream goes
// into the X connection or a data file.
void OpenClosedStandardStreams();

} // namespace vantrel
