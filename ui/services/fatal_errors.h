#pragma once

#include "game/message_service.h"

#include <exception>
#include <functional>
#include <new>
#include <utility>

namespace vantrel {

// The program's error boundary. Qt does not let exceptions cross its event
// loop, so every handler of the player's input (through InputHandlers) and
// the start-up in main() run inside Run: an error that escapes one (a
// missing or bad data file or picture) is shown in a message box and the
// program then ends with a non-zero status. The one other catch in the
// program is deliberate: the system information launcher turns every
// failure of its own into its one message. The child windows' own
// bookkeeping (the menu bar and title that follow the active child) is not
// input and is not wrapped.
class FatalErrors {
public:
    static constexpr int ExitStatus = 1;
    static constexpr const char* OutOfMemory = "The program ran out of memory.";

    explicit FatalErrors(MessageService& messages);

    template <class Handler> void Run(Handler&& handler)
    {
        if (failed_)
            return;
        try {
            std::forward<Handler>(handler)();
        } catch (const std::bad_alloc&) {
            // Named as what it is, not as the library's name for it.
            Report(OutOfMemory);
        } catch (const std::exception& error) {
            Report(error.what());
        }
    }

    bool Failed() const { return failed_; }

    // Runs before the box is shown: what the box needs to be drawn is given
    // back to the process (main() releases its reserve of descriptors).
    void BeforeReport(std::function<void()> prepare) { prepare_ = std::move(prepare); }

private:
    void Report(const char* text);

    MessageService& messages_;
    std::function<void()> prepare_;
    bool failed_ = false;
};

} // namespace vantrel
