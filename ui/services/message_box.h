#pragma once

#include "game/message_service.h"
#include "ui/services/input_gate.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAccessibleInterface;
class QLabel;
class QPushButton;
class QWindow;

namespace vantrel {

// The message box as the program shows it: a modal dialog titled with the
// application title, the text (CR LF breaking lines, its spaces kept) and
// one OK button, which Return, Enter, Space and Esc press; no icon. The box
// is as wide as the text's longest line, as far as the screen lets it grow;
// a longer line wraps at the box's edge where Qt may break a line (at a
// space, after a slash). The player can select the text with the mouse, and
// Ctrl+C copies the whole message as the system's own message boxes do. A
// screen reader hears an alert named by the title, and the text, however
// few its words.
//
// A dialog to the window manager, which offers only what works on it: its
// close box, which is OK, and nothing else. Windows frames it so; elsewhere
// its title bar is its own, as the window system's would offer more whatever
// the box asks: Qt's own decoration under Wayland draws minimize and
// maximize on every window (and the program never learns that a box was
// minimized), and openbox draws them on every dialog (it reads no button
// from Motif's hints, and leaves out maximize only where it sees a fixed
// size as it first frames the box).
class MessageBox : public QDialog {
    Q_OBJECT
public:
    MessageBox(QWidget* parent, const std::string& text);
    ~MessageBox() override;

    QString Text() const { return text_; }
    QPushButton* OkButton() const { return ok_; }
    // The text as Ctrl+C copies it.
    QString CopiedText() const;

    // What screen readers see of a box: its accessible interface, made by ProgramSetup's factory.
    static QAccessibleInterface* MakeAccessible(QObject* object);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateContents();
    // While the box is up under Wayland, the windows behind it take the
    // pointer nowhere; once it is gone, where they took it before.
    void HoldWindowsBehind();
    void ReleaseWindowsBehind();

    QString text_;
    // Where the box was placed as it was shown.
    QPoint placed_;
    // The windows behind the box, with the masks they had.
    std::vector<std::pair<QPointer<QWindow>, QRegion>> behind_;
    QLabel* label_ = nullptr;
    QPushButton* ok_ = nullptr;
};

std::unique_ptr<MessageBox> MakeMessageBox(QWidget* parent, const std::string& text);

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
