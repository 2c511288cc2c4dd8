#pragma once

namespace vantrel {

// Where the player's input meets a message box. Qt keeps the mouse and the
// keyboard from the windows behind a modal box, but not a screen reader's
// press or a queued call; while the gate is shut, a handler that comes in is
// dropped, whatever brought it: dropped, not held for later. The message box
// shuts it while it is up.
class InputGate {
public:
    bool Shut() const { return shut_ > 0; }

    // Shuts the gate for as long as it lives.
    class Shutting {
    public:
        explicit Shutting(InputGate& gate) : gate_(gate) { ++gate_.shut_; }
        ~Shutting() { --gate_.shut_; }
        Shutting(const Shutting&) = delete;
        Shutting& operator=(const Shutting&) = delete;

    private:
        InputGate& gate_;
    };

private:
    int shut_ = 0;
};

} // namespace vantrel
