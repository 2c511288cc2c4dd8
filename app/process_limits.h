#pragma once

#include <optional>

namespace vantrel {

// Where the process may have fewer files open at once than the game needs
// to play (DescriptorReserve::NeededToPlay), says so, and how many to allow,
// and returns 1, the status to end with; nothing where the limit allows the
// game. Below that, Qt itself failed to start (it could not load its
// platform plugin, or the X11 connection broke).
std::optional<int> RefuseTooFewDescriptors();

} // namespace vantrel
