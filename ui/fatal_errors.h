#pragma once

#include "game/message_service.h"

#include <exception>
#include <utility>

namespace vantrel {

// Qt does not let exceptions cross its event loop, so every handler of the
// program runs inside Run: an error that escapes it (a missing or bad data
// file or picture) is shown in a message box and the program then ends with
// a non-zero status. Nothing else in the program catches errors.
//
// Run is also where the program's input waits for a message box: Qt keeps
// the mouse and keyboard from the windows behind a modal box, but not a
// screen reader's press or a queued call, so a handler that comes in while a
// box is up is dropped here, whatever brought it.
class FatalErrors {
public:
    static constexpr int ExitStatus = 1;

    explicit FatalErrors(MessageService& messages);

    template <class Handler>
    void Run(Handler&& handler)
    {
        if (failed_ || messages_.Showing())
            return;
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& error) {
            Report(error.what());
        }
    }

    // The handler wrapped for connect().
    template <class Handler>
    auto Guard(Handler handler)
    {
        return [this, handler]() { Run(handler); };
    }

    bool Failed() const { return failed_; }

private:
    void Report(const char* text);

    MessageService& messages_;
    bool failed_ = false;
};

} // namespace vantrel
