#include "app/standard_streams.h"

namespace vantrel {

// A Windows program with windows of its own has no standard streams to speak
// of, and its files and windows are handles, never their numbers.
void OpenClosedStandardStreams() {}

} // namespace vantrel
