#include "info/sysinfo.h"
#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "ui/controls/link.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The base fixture builds the main window first, so the constructor can choose from its menu, and
// each test starts with the box open and settled.
class AboutTest : public testing::Test, protected test::MainWindowFixture {
protected:
    AboutTest()
    {
        Choose("mnuAbout");
        test::Settle();
    }
    ChildWindow* About() { return Find(frmAbout::Name); }
    // Needs the box open, since About() gives null once it has closed. The result is null if no
    // label has that name.
    QLabel* Label(const char* name) { return About()->findChild<QLabel*>(QString::fromLatin1(name)); }
    QPushButton* Button(const char* name) { return About()->findChild<QPushButton*>(QString::fromLatin1(name)); }
};

TEST_F(AboutTest, ReplacesTheWelcomeScreenAndKeepsTheMainMenu)
{
    ASSERT_NE(About(), nullptr);
    EXPECT_EQ(Find(frmWelcome::Name), nullptr);
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Start", "About", "Exit"}));
    EXPECT_EQ(form.findChild<QMdiArea*>()->activeSubWindow()->widget(), About());
}

TEST_F(AboutTest, FixedDialogFrameNotMaximizedWithoutControlBox)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(About()->parentWidget());
    EXPECT_FALSE(frame->isMaximized());
    // The inside is the fixed measure and the frame is worked out from it: a style with wider
    // borders makes the frame larger and leaves the controls their room.
    EXPECT_EQ(About()->size(), QSize(385, 250)) << "the inside the box was drawn for";
    EXPECT_EQ(frame->size(), About()->size().grownBy(frame->contentsMargins())) << "the style's own frame around it";
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize()) << "the border is fixed";
    // What the workspace has left over once the frame is in it. Half of it on each side puts the
    // box in the middle.
    const QSize room = form.findChild<QMdiArea*>()->viewport()->size() - frame->size();
    // In the middle, give or take the workspace's own frame.
    EXPECT_NEAR(frame->x(), room.width() / 2, 4);
    EXPECT_NEAR(frame->y(), room.height() / 2, 4);
    const Qt::WindowFlags flags = frame->windowFlags();
    // The flags are tested as one mask, so a single one of the four being set fails the check.
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowSystemMenuHint));
    EXPECT_EQ(About()->windowTitle(), QStringLiteral("About Vantrel"));
}

TEST_F(AboutTest, LoadFillsTitleVersionPublisherNoticeAndLink)
{
    EXPECT_EQ(Label("lblTitle")->text(), QStringLiteral("Vantrel"));
    EXPECT_EQ(Label("lblVersion")->text(), QStringLiteral("Version 1.0.0"));
    EXPECT_EQ(Label("lblDescription")->text().split('\n'),
              (QStringList{QString::fromUtf8("\u00A9 2026 Orlwick Associates"), "", "ORLWICK ASSOCIATES",
                           "12 Lantern Row", "Ely, NV 89301"}));
    EXPECT_FALSE(Label("lblDisclaimer")->text().isEmpty());
    for (const char* black : {"lblTitle", "lblDescription", "lblDisclaimer"})
        EXPECT_EQ(Label(black)->palette().color(QPalette::WindowText), QColor(Qt::black)) << black;

    auto* link = About()->findChild<Link*>("lblLink");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Address(), QStringLiteral("http://www.orlwick.example"));
    EXPECT_EQ(link->pos(), QPoint(104, 160));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(link->width(), link->sizeHint().width());

    QLabel* icon = Label("picIcon");
    EXPECT_EQ(icon->geometry(), QRect(8, 16, 87, 75)) << "sized to its 83 by 71 picture";
    EXPECT_EQ(icon->pixmap().size(), QSize(83, 71));
    EXPECT_EQ(icon->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(AboutTest, ButtonsAndTheEtchedSeparator)
{
    EXPECT_EQ(Button("cmdOK")->text(), QStringLiteral("OK"));
    EXPECT_EQ(Button("cmdOK")->geometry(), QRect(283, 192, 98, 23));
    EXPECT_EQ(Button("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    EXPECT_EQ(Button("cmdSysInfo")->geometry(), QRect(284, 221, 97, 23));
    EXPECT_EQ(Button("cmdSysInfo")->shortcut(), QKeySequence(QStringLiteral("Alt+S")));

    // The groove: a white line two pixels high from 16, a grey one over its
    // top from 15, both to 376.
    auto* groove = About()->findChild<QWidget*>(QStringLiteral("Line1"));
    ASSERT_NE(groove, nullptr);
    EXPECT_EQ(groove->geometry(), QRect(15, 184, 362, 2));
    const QImage drawn = About()->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(200, 184), QColor(0x80, 0x80, 0x80)) << "grey lies over white";
    EXPECT_EQ(drawn.pixelColor(200, 185), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(15, 184), QColor(0x80, 0x80, 0x80));
    EXPECT_NE(drawn.pixelColor(15, 185), QColor(Qt::white)) << "the white line begins a pixel further right";
    EXPECT_EQ(drawn.pixelColor(16, 185), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(376, 185), QColor(Qt::white));
    EXPECT_NE(drawn.pixelColor(377, 185), QColor(Qt::white));
}

// OK has the focus when the box opens, so that the player's Enter goes to
// it; Tab then reaches the other button and the link.
TEST_F(AboutTest, OkHasTheFocusAndTabReachesTheLink)
{
    // The box that the constructor opened is closed and a new one opened once the main window is
    // active, because an application has no focus widget without an active window.
    Button("cmdOK")->click();
    test::Settle();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Choose("mnuAbout");
    test::Settle();
    EXPECT_EQ(QApplication::focusWidget(), Button("cmdOK"));
    QSet<QString> reached;
    // Three presses from OK go once round the three controls and end on OK again. The names go
    // into a set, so this test does not depend on the order.
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, (QSet<QString>{"cmdOK", "cmdSysInfo", "lblLink"}));
}

// A screen reader reads the box, and Tab takes its controls, in the order
// they stand on the screen, top to bottom; the logo is named, and the
// groove's two lines read as the one separator they draw.
TEST_F(AboutTest, ReadAndTabbedInTheOrderOnTheScreen)
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(About());
    ASSERT_NE(box, nullptr);
    QStringList read;
    for (int k = 0; k < box->childCount(); ++k)
        if (QAccessibleInterface* child = box->child(k); child && child->object())
            read << child->object()->objectName();
    EXPECT_EQ(read, (QStringList{"picIcon", "lblTitle", "lblVersion", "lblDescription", "lblLink", "Line1",
                                 "lblDisclaimer", "cmdOK", "cmdSysInfo"}));
    QAccessibleInterface* logo = QAccessible::queryAccessibleInterface(Label("picIcon"));
    EXPECT_EQ(logo->role(), QAccessible::Graphic);
    EXPECT_FALSE(logo->text(QAccessible::Name).isEmpty()) << "the logo has no name";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(About()->findChild<QWidget*>(QStringLiteral("Line1")))->role(),
              QAccessible::Separator);

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    About()->findChild<QWidget*>(QStringLiteral("lblLink"))->setFocus(Qt::TabFocusReason);
    QStringList tabbed;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        tabbed << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(tabbed, (QStringList{"cmdOK", "cmdSysInfo", "lblLink"}));
}

TEST_F(AboutTest, OkEnterAndEscCloseItAndBringTheWelcomeScreenBack)
{
    // Each entry is one way to close the box. Return and the keypad's Enter are different key
    // codes in Qt, so both are tried.
    const std::function<void(QWidget*)> presses[] = {
        [](QWidget* about) { QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton); },
        // Keys go to the control with the focus, OK as the box opens.
        [](QWidget* about) { QTest::keyClick(about->focusWidget(), Qt::Key_Return); },
        [](QWidget* about) { QTest::keyClick(about->focusWidget(), Qt::Key_Enter, Qt::KeypadModifier); },
        [](QWidget* about) { QTest::keyClick(about->focusWidget(), Qt::Key_Escape); },
        [](QWidget* about) {
            // The focus is moved off OK to show that Esc closes the box from the other button too.
            about->findChild<QPushButton*>("cmdSysInfo")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
        },
    };
    for (const auto& press : presses) {
        // Each round needs an open box, which the end of the round before has opened again.
        // Without one, the press would be handed a null pointer.
        ASSERT_NE(About(), nullptr);
        press(About());
        test::Settle();
        EXPECT_EQ(About(), nullptr);
        ASSERT_NE(Find(frmWelcome::Name), nullptr);
        EXPECT_TRUE(Find(frmWelcome::Name)->parentWidget()->isMaximized());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [Welcome]"));
        Choose("mnuAbout");
        test::Settle();
    }
}

TEST_F(AboutTest, BoardOpensOverItAndItComesBackWhenTheBoardCloses)
{
    // The pointer is kept to show that the very same box comes back after the board, not a new one
    // with the same name.
    ChildWindow* about = About();
    Choose("mnuStart");
    ASSERT_NE(Find(frmGameBoard::Name), nullptr);
    EXPECT_EQ(MenuBar(), QStringList{"Exit"});
    // The frame is closed, not the child inside it, as a player would close the board's window.
    Find(frmGameBoard::Name)->parentWidget()->close();
    test::Settle();
    EXPECT_EQ(form.findChild<QMdiArea*>()->activeSubWindow()->widget(), about);
    EXPECT_FALSE(about->parentWidget()->isMaximized());
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Start", "About", "Exit"}));
    // The key goes to the box itself and not to a button, so Esc has to work at that level as
    // well.
    QTest::keyClick(about, Qt::Key_Escape);
    test::Settle();
    EXPECT_EQ(About(), nullptr);
    EXPECT_NE(Find(frmWelcome::Name), nullptr);
}

TEST_F(AboutTest, AskingAgainWhileOpenDoesNothing)
{
    ChildWindow* about = About();
    Choose("mnuAbout");
    EXPECT_EQ(About(), about);
    // One window in the workspace: no second box behind the first, and no welcome screen either.
    EXPECT_EQ(form.findChild<QMdiArea*>()->subWindowList().size(), 1);
}

TEST_F(AboutTest, SystemInfoThatCannotStartSaysSoAndTheBoxStays)
{
    QTest::mouseClick(Button("cmdSysInfo"), Qt::LeftButton);
    // A count above zero shows that the program was looked for before the message was given.
    EXPECT_GT(system.lookups, 0);
    EXPECT_EQ(messages.shown, std::vector<std::string>{"System Information Is Unavailable At This Time"});
    EXPECT_NE(About(), nullptr);

    Button("cmdSysInfo")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button("cmdSysInfo"), Qt::Key_Return);
    // The recorder is not cleared in between, so the count grows by one with each press: 1 for the
    // click, 2 for Return, 3 for Enter. Had a key gone to OK instead, the box would have closed
    // and no message been added.
    EXPECT_EQ(messages.shown.size(), 2u) << "Return presses the button that has the focus";
    QTest::keyClick(Button("cmdSysInfo"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(messages.shown.size(), 3u) << "Enter presses the button that has the focus";
    EXPECT_NE(About(), nullptr);
}

// One press is one action: a double or a triple click on System Info starts
// the tool once, and so does its access key, Alt+S, held down however long
// it repeats; each new press starts it again.
TEST_F(AboutTest, SystemInfoStartsOnceForEachPressHoweverItIsMade)
{
    QPushButton* sysInfo = Button("cmdSysInfo");
    // Each repeat of the key comes once the press before it has clicked (an
    // access key clicks a tenth of a second after it), as a real key's
    // repeats come some 30 ms apart for as long as it is held.
    const auto pressed = [sysInfo] { return QTest::qWaitFor([sysInfo] { return !sysInfo->isDown(); }); };
    test::Clicks(sysInfo, 2);
    EXPECT_EQ(messages.shown.size(), 1u) << "a double click";
    test::Clicks(sysInfo, 3);
    EXPECT_EQ(messages.shown.size(), 2u) << "a triple click";
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    test::HoldKey(focus, Qt::Key_S, Qt::AltModifier, 20, [&pressed] { EXPECT_TRUE(pressed()); });
    EXPECT_TRUE(pressed());
    EXPECT_EQ(messages.shown.size(), 3u) << "Alt+S held down";
    test::HoldKey(focus, Qt::Key_S, Qt::AltModifier, 0);
    EXPECT_TRUE(pressed());
    EXPECT_EQ(messages.shown.size(), 4u) << "Alt+S pressed again";
    EXPECT_EQ(messages.shown, std::vector<std::string>(4, SysInfoUnavailable));
}

TEST_F(AboutTest, ClickOnTheLinkHandsOnItsCaption)
{
    QTest::mouseClick(About()->findChild<QWidget*>("lblLink"), Qt::LeftButton);
    EXPECT_EQ(urls.Opened(1), QStringList{"http://www.orlwick.example"});
}

// The title-bar-text ground belongs to the help screen's link only: the
// About box's lies on the box's own grey.
TEST_F(AboutTest, TheLinkLiesOnTheBoxsOwnBackground)
{
    QWidget* link = About()->findChild<QWidget*>("lblLink");
    EXPECT_FALSE(link->autoFillBackground());
    const QImage box = About()->grab().toImage();
    const QColor ground = box.pixelColor(link->x() - 4, link->y() + 1);
    EXPECT_EQ(ground, About()->palette().color(QPalette::Window));
    for (const QPoint& corner :
         {link->geometry().topLeft(), link->geometry().topRight(), link->geometry().bottomLeft() + QPoint(0, -2)})
        EXPECT_EQ(box.pixelColor(corner), ground) << corner.x() << "," << corner.y();
}

// It has no control box: no system menu on its title bar, and no keys but
// the box's own close it.
TEST_F(AboutTest, NoSystemMenuAndNothingButItsButtonsCloseIt)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(About()->parentWidget());
    EXPECT_EQ(frame->systemMenu(), nullptr);
    // Were a menu to open, this closes it again so that the test goes on.
    QTimer::singleShot(500, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    // Eight pixels down, in the middle, falls on the title bar. A full click comes first and then
    // a press that is held, so a menu that opens on either the press or the release would be up
    // when it is looked for.
    QTest::mouseClick(frame, Qt::RightButton, {}, QPoint(frame->width() / 2, 8));
    QTest::mousePress(frame, Qt::RightButton, {}, QPoint(frame->width() / 2, 8));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a right click on the title bar opened a menu";
    QTest::mouseRelease(frame, Qt::RightButton, {}, QPoint(frame->width() / 2, 8));

    // Ctrl+F4 and Ctrl+W are common keys for closing a child window. They are sent to the frame
    // and to the box, since either could act on them.
    for (QWidget* target : {static_cast<QWidget*>(frame), static_cast<QWidget*>(About())}) {
        QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
        test::Settle();
        // Stops the test at once, because both targets would be gone after a close and the next
        // key would go to a deleted widget.
        ASSERT_NE(About(), nullptr) << "a key other than Enter or Esc closed the box";
    }
}

// Under the Windows style, whose frame is wider than Fusion's, the box keeps
// its inside: every control is whole within it.
TEST(AboutUnderTheWindowsStyle, KeepsItsInsideAndShowsEveryControlWhole)
{
    // The name is kept and not the style object, because setting a new style makes QApplication
    // delete the old one.
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    {
        // The inner block destroys the main window before the old style is put back, so the window
        // lives under one style from start to end.
        test::MainWindowFixture program;
        program.Choose("mnuAbout");
        test::Settle();
        ChildWindow* about = program.Find(frmAbout::Name);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->size(), QSize(385, 250));
        // A direct child's geometry is in the box's own coordinates and can be held against rect()
        // as it is; a deeper one would have to be mapped first.
        for (QWidget* control : about->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(about->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " is cut off";
    }
    // The style belongs to the whole process, so tests that run later would otherwise measure
    // their frames under the Windows style.
    QApplication::setStyle(QStyleFactory::create(previous));
}

} // namespace
} // namespace vantrel
