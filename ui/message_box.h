#pragma once

#include "game/message_service.h"
#include "ui/input_gate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

class QMessageBox;

namespace vantrel {

// The message box as the program shows it: modal, one OK button, no icon,
// titled with the application title, CR LF breaking lines.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text);

// The real box. While it is up the input gate is shut: nothing the player,
// a screen reader or a queued call does reaches the program's handlers.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(InputGate& gate) : gate_(gate) {}

    // Boxes are centred over this window once it exists.
    void SetParent(QWidget* parent);
    // Runs before each box appears: the windows it covers show the state the
    // box speaks of, not the one before it.
    void BeforeEachBox(std::function<void()> show) { beforeEachBox_ = std::move(show); }
    void ShowMessage(const std::string& text) override;

private:
    InputGate& gate_;
    QPointer<QWidget> parent_;
    std::function<void()> beforeEachBox_;
};

} // namespace vantrel
