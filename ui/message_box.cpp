#include "ui/message_box.h"

#include "ui/app_info.h"

#include <QMessageBox>

namespace vantrel {

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, AppInfo::Title(), shown, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    // The player can select and copy the text, an error report above all.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWindowModality(Qt::ApplicationModal);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void QtMessageService::SetParent(QWidget* parent) { parent_ = parent; }

void QtMessageService::ShowMessage(const std::string& text)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent_, text);
    ++showing_;
    box->exec();
    --showing_;
}

} // namespace vantrel
