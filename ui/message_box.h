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
// titled with the application title, CR LF breaking lines. A long path in
// it wraps inside the box (WithLineBreaks) rather than run past its edge.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text);

// The text with places to break a line where it has none for long: after
// each slash or backslash of a word (a path's folders), and after every
// LongestUnbroken characters of a run that has neither. The places are
// zero-width spaces, which show as nothing.
inline constexpr int LongestUnbroken = 32;
inline constexpr QChar ZeroWidthSpace{0x200B};
QString WithLineBreaks(const QString& text);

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
