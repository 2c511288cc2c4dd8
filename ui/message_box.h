#pragma once

#include "game/message_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QMessageBox;

namespace vantrel {

// The message box as the program shows it: modal, one OK button, no icon,
// titled with the application title, CR LF breaking lines.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text);

class QtMessageService : public MessageService {
public:
    // Boxes are centred over this window once it exists.
    void SetParent(QWidget* parent);
    void ShowMessage(const std::string& text) override;
    bool Showing() const override { return showing_ > 0; }

private:
    QPointer<QWidget> parent_;
    int showing_ = 0;
};

} // namespace vantrel
