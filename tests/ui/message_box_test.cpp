#include "ui/services/message_box.h"

#include "game/module1.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "ui/controls/push_button.h"
#include "ui/controls/title_bar.h"
#include "ui/services/program_setup.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vantrel {
namespace {

class MessageBoxTest : public testing::Test {
protected:
    // Everything the program installs, as main() has it.
    ProgramSetup setup;
};

QLabel* TextOf(const MessageBox& box) { return box.findChild<QLabel*>(QStringLiteral("message")); }

TEST_F(MessageBoxTest, TitledVantrelWithOneOkButtonNoIconAndModal)
{
    QWidget owner;
    const auto box = MakeMessageBox(&owner, "Invalid move\r\n\r\nMove cancelled");
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Vantrel"));
    EXPECT_EQ(box->Text(), QStringLiteral("Invalid move\n\nMove cancelled"));
    ASSERT_NE(TextOf(*box), nullptr);
    EXPECT_EQ(TextOf(*box)->text(), box->Text());
    EXPECT_EQ(TextOf(*box)->textFormat(), Qt::PlainText) << "a path with < or & must show as it is";
    const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->text(), QStringLiteral("OK"));
    for (const QLabel* label : box->findChildren<QLabel*>())
        EXPECT_TRUE(label->pixmap().isNull()) << "the box shows an icon";
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->parentWidget(), &owner);
}

// A dialog to the window manager, with neither minimize nor maximize box:
// no frame of the window system's, which would offer them whatever the box
// asks, but a title bar of its own across its top. It is wide enough for its
// title beside the buttons of any title bar, whatever the text it holds: a
// refusal's is shorter than its title bar needs. The widest bar is Qt's own
// under Wayland: the title at 14 pixels, centred, and shown only between 35
// pixels on the left (the icon) and 77 on the right (three buttons), so a
// box narrower than the title and twice 77 cut it to "Vantre".
TEST_F(MessageBoxTest, IsADialogAsWideAsItsTitleBarNeeds)
{
    for (const char* text : {"Invalid move\r\n\r\nMove cancelled", "          Fair Play               "}) {
        const auto box = MakeMessageBox(nullptr, text);
        const Qt::WindowFlags flags = box->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << text;
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << text;
        EXPECT_TRUE(flags & Qt::FramelessWindowHint) << text << ": the window system frames the box";
        box->show();
        test::Settle();
        const auto* own = box->findChild<TitleBar*>();
        ASSERT_NE(own, nullptr) << text;
        EXPECT_EQ(own->geometry(), QRect(1, 1, box->width() - 2, own->height())) << text << ": not across the top";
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

// The box's title bar offers what works on it and nothing more: its close
// box, which is OK, at its right end. A click anywhere else on the bar
// closes nothing and changes nothing of the window.
TEST_F(MessageBoxTest, ItsTitleBarOffersItsCloseBoxAlone)
{
    const auto shown = [] {
        auto box = MakeMessageBox(nullptr, "Invalid move");
        box->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        return box;
    };
    auto box = shown();
    const int width = box->findChild<TitleBar*>()->width();
    const int height = box->findChild<TitleBar*>()->height();
    QList<int> closing;
    for (int x = 1; x < width; x += 3) {
        int closed = 0;
        QObject::connect(box.get(), &QDialog::finished, [&closed](int result) {
            EXPECT_EQ(result, QDialog::Rejected);
            ++closed;
        });
        QTest::mouseClick(box->findChild<TitleBar*>(), Qt::LeftButton, {}, {x, height / 2});
        EXPECT_EQ(box->windowState(), Qt::WindowNoState) << "a click at " << x;
        if (closed) {
            EXPECT_FALSE(box->isVisible());
            closing << x;
            box = shown();
        }
    }
    ASSERT_FALSE(closing.isEmpty()) << "no click on the bar closes the box";
    EXPECT_EQ(closing.size(), (closing.back() - closing.front()) / 3 + 1) << "the bar closes the box in two places";
    EXPECT_GE(closing.front(), width - 2 * height) << "a close box away from the bar's right end";
}

TEST_F(MessageBoxTest, KeepsTheSpacesOfARating)
{
    const auto box = MakeMessageBox(nullptr, "          Superior Play           ");
    EXPECT_EQ(box->Text(), QStringLiteral("          Superior Play           "));
    EXPECT_EQ(TextOf(*box)->text(), box->Text());
}

// A path longer than the screen is wide wraps inside the box, after its
// slashes, once the box is as wide as the screen lets it grow, and the box
// stays within the screen; even a folder's name of 255 characters, which
// has no place to break, leaves the box on the screen. What a screen reader
// hears, and what Ctrl+C copies, is the text as it was said, whole.
TEST_F(MessageBoxTest, ALongPathWrapsInsideTheBox)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::string deep = "/home/player/games";
    while (QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromStdString(deep)) < screen.width())
        deep += "/collections/puzzles";
    deep += "/red.bmp";
    const std::string longName = "/home/player/" + std::string(255, 'v') + "/games/vantrel/red.bmp";
    for (const std::string& path : {deep, longName}) {
        const std::string text = "red.bmp is missing: " + path + " was not found.";
        const auto box = MakeMessageBox(nullptr, text);
        box->show();
        test::Settle();
        QLabel* label = TextOf(*box);
        ASSERT_EQ(box->screen()->availableGeometry(), screen);
        EXPECT_LE(box->frameGeometry().width(), screen.width()) << path;
        EXPECT_LE(label->geometry().right(), box->contentsRect().right()) << path;
        QTest::keyClick(box.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QString::fromStdString(text))) << path;
        if (path == deep) {
            EXPECT_GE(label->height(), 2 * label->fontMetrics().lineSpacing()) << "the path did not wrap";
            EXPECT_GT(label->width(), screen.width() / 2)
                << "the box broke the path before it was as wide as the screen lets it be";
        }
        box->hide();
    }
}

// A line of a message is a line of the box, as in the system's own boxes:
// the box is as wide as its longest line (or as its title bar needs), and
// only CR LF starts a new line. The instructions read "Remove a peg by
// clicking on a red peg" on one line, not "... on a red" and "peg" below.
TEST_F(MessageBoxTest, EachLineOfTheMessageIsOneLineOfTheBox)
{
    struct Case {
        const char* text;
        // Wider than the title bar needs: the box is as wide as the text.
        bool wide;
    };
    const Case cases[] = {
        {Module1::StartMessage, true},
        {"System Information Is Unavailable At This Time", true},
        {"The data file mpeg.dat could not be read: /home/player/vantrel/mpeg.dat, line 3: a jump needs three "
         "hole numbers",
         true},
        {Module1::NotListedMessage, false},
        {Module1::NotAllowedMessage, false},
        {Module1::FairMessage, false},
    };
    for (const Case& c : cases) {
        const auto box = MakeMessageBox(nullptr, c.text);
        box->show();
        test::Settle();
        QLabel* label = TextOf(*box);
        const QFontMetrics metrics = label->fontMetrics();
        int longest = 0;
        for (const QString& line : box->Text().split(QLatin1Char('\n')))
            longest = std::max(longest, metrics.horizontalAdvance(line));
        EXPECT_EQ(label->height(), label->heightForWidth(QWIDGETSIZE_MAX)) << c.text << ": a line broke in two";
        EXPECT_GE(label->width(), longest) << c.text;
        if (c.wide) {
            EXPECT_LE(label->width(), longest + metrics.averageCharWidth())
                << c.text << ": wider than its longest line";
        }
        box->hide();
    }
}

// Ctrl+C copies the whole message, as the system's own boxes do: title,
// text and button, parted by lines of dashes; the box changes nothing of
// the clipboard otherwise.
TEST_F(MessageBoxTest, CtrlCCopiesTheWholeMessage)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto box = MakeMessageBox(nullptr, "Invalid move\r\n\r\nMove cancelled");
    box->show();
    test::Settle();
    const QString other = QStringLiteral("another program's\u200Btext");
    clipboard->setText(other);
    test::Settle();
    EXPECT_EQ(clipboard->text(), other) << "the box rewrote what another program copied";
    QTest::keyClick(box->OkButton(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("---------------------------\nVantrel\n---------------------------\n"
                                                "Invalid move\n\nMove cancelled\n---------------------------\n"
                                                "OK   \n---------------------------\n"));
    // A part the player selected with the mouse, which gives the text the
    // focus, is copied as it is.
    TextOf(*box)->setSelection(0, 12);
    TextOf(*box)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(TextOf(*box), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Invalid move"));
}

// A screen reader hears an alert named Vantrel, with one thing focused in
// it, its OK button, and the text with OK, however the box came: OK's
// description is the text. The text itself is a paragraph, not a label,
// which a screen reader would read out a second time with the box; the box
// has no description of its own, which it would read a third time.
TEST_F(MessageBoxTest, OnlyTheOkButtonReadsFocusedAndTheTextIsReadWithIt)
{
    for (const char* text : {"          Superior Play           ", "Invalid move\r\n\r\nMove cancelled"}) {
        const auto box = MakeMessageBox(nullptr, text);
        box->show();
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
        test::Settle();
        QStringList focused;
        QStringList roles;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            if (!node)
                return;
            if (node->state().focused)
                focused << QStringLiteral("%1 \"%2\"")
                               .arg(QString::fromLatin1(node->object() ? node->object()->metaObject()->className()
                                                                       : "?"),
                                    node->text(QAccessible::Name));
            if (node->text(QAccessible::Name) == box->Text())
                roles << QString::number(node->role());
            for (int k = 0; k < node->childCount(); ++k)
                walk(node->child(k));
        };
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box.get());
        walk(face);
        EXPECT_EQ(focused, QStringList{QStringLiteral("vantrel::PushButton \"OK\"")}) << text;
        EXPECT_EQ(face->role(), QAccessible::AlertMessage) << text;
        EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Vantrel")) << text;
        EXPECT_EQ(face->text(QAccessible::Description), QString()) << text;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(box->OkButton())->text(QAccessible::Description), box->Text())
            << text;
        EXPECT_EQ(roles, QStringList{QString::number(QAccessible::Paragraph)}) << text << ": the text, once";
        box->hide();
    }
}

// Return, Enter, Space and Esc each close the box, once: a key held down
// closes it and nothing more reaches the program through it.
TEST_F(MessageBoxTest, EveryKeyOfOkClosesItOnce)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
        const auto box = MakeMessageBox(nullptr, "Invalid move");
        int closed = 0;
        QObject::connect(box.get(), &QDialog::finished, [&closed] { ++closed; });
        box->show();
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, box->OkButton());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        for (int k = 0; k < 5; ++k) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(box.get(), &repeat);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &release);
        EXPECT_EQ(closed, 1) << QTest::toString(key);
        EXPECT_FALSE(box->isVisible()) << QTest::toString(key);
    }
}

// A burst of presses on OK closes the box, and that is all it does: its
// presses after the first, on the spot where OK was, do not reach the
// button the box leaves uncovered.
TEST_F(MessageBoxTest, ABurstOnOkClosesItAndPressesNothingBelow)
{
    QWidget window;
    window.resize(500, 400);
    auto* below = new PushButton(QStringLiteral("Start"), &window);
    below->setGeometry(200, 180, 100, 33);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&clicks] { ++clicks; });
    const auto box = MakeMessageBox(&window, "Invalid move");
    int closed = 0;
    QObject::connect(box.get(), &QDialog::finished, [&closed] { ++closed; });
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    const QPoint spot = below->mapToGlobal(below->rect().center());
    box->move(box->pos() + spot - box->OkButton()->mapToGlobal(box->OkButton()->rect().center()));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return box->OkButton()->mapToGlobal(box->OkButton()->rect().center()) == spot; }));
    test::ClicksAt({spot, spot, spot});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(clicks, 0) << "the burst pressed the button below the box";
}

TEST_F(MessageBoxTest, ShowMessageWaitsForOk)
{
    InputGate gate;
    QtMessageService messages(gate);
    QString seen;
    bool returned = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no modal message box is open";
        seen = box->Text();
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(returned) << "ShowMessage returned before OK";
        EXPECT_TRUE(gate.Shut()) << "the input gate is open under the box";
        box->OkButton()->click();
    });
    messages.ShowMessage("Invalid Move\r\n\r\nMove Cancelled");
    returned = true;
    EXPECT_EQ(seen, QStringLiteral("Invalid Move\n\nMove Cancelled"));
    EXPECT_FALSE(gate.Shut());
}

} // namespace
} // namespace vantrel
