#pragma once

#include "ui/services/fatal_errors.h"
#include "ui/services/input_gate.h"

#include <utility>

namespace vantrel {

// How every window takes the player's input (menu items, buttons, holes,
// links, keys): a handler passes the input gate, and is dropped while a
// message box is up, and then runs inside the fatal-error boundary.
class InputHandlers {
public:
    InputHandlers(InputGate& gate, FatalErrors& fatal) : gate_(gate), fatal_(fatal) {}

    template <class Handler> void Run(Handler&& handler)
    {
        if (!gate_.Shut())
            fatal_.Run(std::forward<Handler>(handler));
    }

    // The handler wrapped for connect().
    template <class Handler> auto Guard(Handler handler)
    {
        return [this, handler]() { Run(handler); };
    }

private:
    InputGate& gate_;
    FatalErrors& fatal_;
};

} // namespace vantrel
