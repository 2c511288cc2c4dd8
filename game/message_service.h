#pragma once

#include <string>

namespace vantrel {

// A modal message box with one OK button, titled with the application title.
// CR LF in the text breaks lines. Returns once the player has pressed OK.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

} // namespace vantrel
