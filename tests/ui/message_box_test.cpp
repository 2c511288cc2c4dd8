#include "ui/message_box.h"

#include "tests/support/qt_helpers.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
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

// A dialog to the window manager, with neither minimize nor maximize box, and
// wide enough for its title beside the window manager's buttons, whatever
// the text it holds: a refusal's is shorter than its title bar needs.
TEST(MessageBox, IsADialogAsWideAsItsTitleBarNeeds)
{
    for (const char* text : {"Invalid move\r\n\r\nMove cancelled", "          Fair Play               "}) {
        const auto box = MakeMessageBox(nullptr, text);
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << text;
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << text;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << text;
        box->show();
        test::Settle();
        QFont bold = box->font();
        bold.setBold(true);
        const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 5 * bar) << text;
        box->hide();
    }
}

TEST(MessageBox, KeepsTheSpacesOfARating)
{
    const auto box = MakeMessageBox(nullptr, "          Superior Play           ");
    EXPECT_EQ(box->text(), QStringLiteral("          Superior Play           "));
}

TEST(MessageBox, ShowMessageWaitsForOk)
{
    InputGate gate;
    QtMessageService messages(gate);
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
