#include "ui/message_box.h"

#include "ui/app_info.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>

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
    // A dialog to the window manager: it offers neither minimize nor
    // maximize, only its close box, which is OK.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Wide enough for the title in its bar, with the window manager's icon and
    // buttons beside it: the bar is cut short otherwise ("V...l").
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QFont titleFont = box->font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 5 * bar;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void QtMessageService::SetParent(QWidget* parent) { parent_ = parent; }

void QtMessageService::ShowMessage(const std::string& text)
{
    if (beforeEachBox_)
        beforeEachBox_();
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent_, text);
    const InputGate::Shutting shut(gate_);
    box->exec();
}

} // namespace vantrel
