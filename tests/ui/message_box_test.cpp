#include "ui/message_box.h"

#include "tests/support/qt_helpers.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(MessageBox, TitledVantrelWithOneOkButtonNoIconAndModal)
{
    QWidget owner;
    const auto box = MakeMessageBox(&owner, "Invalid move\r\n\r\nMove cancelled");
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Vantrel"));
    EXPECT_EQ(box->text(), QStringLiteral("Invalid move\n\nMove cancelled"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons().first()), QMessageBox::Ok);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a path with < or & must show as it is";
    EXPECT_EQ(box->parentWidget(), &owner);
}

TEST(MessageBox, KeepsTheSpacesOfARating)
{
    const auto box = MakeMessageBox(nullptr, "          Superior Play           ");
    EXPECT_EQ(box->text(), QStringLiteral("          Superior Play           "));
}

TEST(MessageBox, ShowMessageWaitsForOk)
{
    QtMessageService messages;
    QString seen;
    bool returned = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no modal message box is open";
        seen = box->text();
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(returned) << "ShowMessage returned before OK";
        box->button(QMessageBox::Ok)->click();
    });
    messages.ShowMessage("Invalid Move\r\n\r\nMove Cancelled");
    returned = true;
    EXPECT_EQ(seen, QStringLiteral("Invalid Move\n\nMove Cancelled"));
}

} // namespace
} // namespace vantrel
