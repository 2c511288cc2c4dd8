#include "ui/message_box.h"

#include "tests/support/qt_helpers.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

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
// the text it holds: a refusal's is shorter than its title bar needs. The
// widest bar is Qt's own under Wayland: the title at 14 pixels, centred,
// and shown only between 35 pixels on the left (the icon) and 77 on the
// right (three buttons), so a box narrower than the title and twice 77 cut
// it to "Vantre".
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
        QFont wayland = box->font();
        wayland.setPixelSize(14);
        EXPECT_GE(box->width(), QFontMetrics(wayland).horizontalAdvance(box->windowTitle()) + 2 * 77) << text;
        box->hide();
    }
}

TEST(MessageBox, KeepsTheSpacesOfARating)
{
    const auto box = MakeMessageBox(nullptr, "          Superior Play           ");
    EXPECT_EQ(box->text(), QStringLiteral("          Superior Play           "));
}

// A path too long for one line, with a folder name of 255 characters, wraps
// inside the box, which stays within the screen; what a screen reader hears
// and what the player copies is the text as it was said.
TEST(MessageBox, ALongPathWrapsInsideTheBox)
{
    const std::string path = "/home/player/" + std::string(255, 'v') + "/games/vantrel/red.bmp";
    const std::string text = "red.bmp is missing: " + path + " was not found.";
    const auto box = MakeMessageBox(nullptr, text);
    box->show();
    test::Settle();
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_LE(box->frameGeometry().width(), screen.width());
    EXPECT_LE(label->geometry().right(), box->contentsRect().right()) << "the text runs past the box's edge";
    EXPECT_GE(label->height(), 3 * label->fontMetrics().lineSpacing()) << "the path did not wrap";
    EXPECT_EQ(QString(box->text()).remove(ZeroWidthSpace), QString::fromStdString(text));
    EXPECT_EQ(label->accessibleName(), QString::fromStdString(text));

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(label->text()); // as the label's own copy puts it there
    EXPECT_EQ(clipboard->text(), QString::fromStdString(text));
    const QString other = QStringLiteral("another program's\u200Btext");
    clipboard->setText(other);
    EXPECT_EQ(clipboard->text(), other) << "what is not the box's is left alone";
    box->hide();
}

TEST(MessageBox, BreaksOnlyWhereTheTextHasNoneForLong)
{
    struct Case {
        const char* text;
        const char* broken; // | for each zero-width space
    };
    for (const Case& c :
         {Case{"Invalid move\n\nMove cancelled", "Invalid move\n\nMove cancelled"},
          Case{"/opt/vantrel/red.bmp", "/|opt/|vantrel/|red.bmp"}, Case{"C:\\Games\\red.bmp", "C:\\|Games\\|red.bmp"},
          Case{"a/ b", "a/| b"},
          Case{"0123456789012345678901234567890123456789", "01234567890123456789012345678901|23456789"},
          // Never inside a character: a surrogate pair (U+1F600), or a letter
          // and its combining accent, stays whole.
          Case{"0123456789012345678901234567890\xF0\x9F\x98\x80xyz",
               "0123456789012345678901234567890\xF0\x9F\x98\x80|xyz"},
          Case{"0123456789012345678901234567890e\xCC\x81xyz", "0123456789012345678901234567890e\xCC\x81|xyz"}}) {
        QString expected = QString::fromUtf8(c.broken);
        expected.replace(QLatin1Char('|'), ZeroWidthSpace);
        EXPECT_EQ(WithLineBreaks(QString::fromUtf8(c.text)), expected) << c.text;
    }
}

// A screen reader hears one thing focused in a box: its OK button, not a
// panel around it as well.
TEST(MessageBox, OnlyTheOkButtonReadsFocused)
{
    const auto box = MakeMessageBox(nullptr, "Invalid move\r\n\r\nMove cancelled");
    box->show();
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
    test::Settle();
    QStringList focused;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node)
            return;
        if (node->state().focused)
            focused << QStringLiteral("%1 \"%2\"")
                           .arg(QString::fromLatin1(node->object() ? node->object()->metaObject()->className() : "?"),
                                node->text(QAccessible::Name));
        for (int k = 0; k < node->childCount(); ++k)
            walk(node->child(k));
    };
    walk(QAccessible::queryAccessibleInterface(box.get()));
    EXPECT_EQ(focused, QStringList{QStringLiteral("QPushButton \"OK\"")});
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
