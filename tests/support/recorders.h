#pragma once

#include "game/board_view.h"
#include "game/message_service.h"
#include "ui/services/input_gate.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::test {

// Logs every call the rules make to the board.
class RecordingView : public BoardView {
public:
    struct Picture {
        int hole;
        std::string image;
        bool operator==(const Picture&) const = default;
    };

    void SetHolePicture(int n, const std::string& image) override { pictures.push_back({n, image}); }
    void SetScoreCaption(const std::string& text) override { scores.push_back(text); }

    void Clear()
    {
        pictures.clear();
        scores.clear();
    }

    std::vector<Picture> pictures;
    std::vector<std::string> scores;
};

// Takes the place of the message box: records the text and returns as if
// the player had pressed OK. beforeEachBox runs before it, as main() has the
// real box do; whileShown, when set, runs while the box would be up, the
// input gate shut as the real box shuts it: input that arrives before the
// player presses OK.
class RecordingMessages : public MessageService {
public:
    RecordingMessages() = default;
    explicit RecordingMessages(InputGate& gate) : gate_(&gate) {}

    void ShowMessage(const std::string& text) override
    {
        if (beforeEachBox)
            beforeEachBox();
        shown.push_back(text);
        if (!whileShown)
            return;
        std::optional<InputGate::Shutting> shut;
        if (gate_)
            shut.emplace(*gate_);
        whileShown();
    }

    std::vector<std::string> shown;
    std::function<void()> beforeEachBox;
    std::function<void()> whileShown;

private:
    InputGate* gate_ = nullptr;
};

} // namespace vantrel::test
