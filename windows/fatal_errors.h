#pragma once

#include "message_service.h"

#include <exception>
#include <utility>

namespace vantrel {

// Qt does not let exceptions cross its event loop, so every handler of the
// program runs inside Run: an error that escapes it (a missing or bad data
// file or picture) is shown in a message box and the program then ends with
// a non-zero status. Nothing else in the program catches errors.
class FatalErrors {
public:
    static constexpr int ExitStatus = 1;

    explicit FatalErrors(MessageService& messages);

    template <class Handler>
    void Run(Handler&& handler)
    {
        if (failed_)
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
