/*
 * Tests the help screen inside the real main window, from its look to its link and its closing.
 * The fixture opens the screen through the menu before each test body, and the tests then look it
 * up by name and read its child widgets. The last two tests choose menu entries again, to check
 * what lies beneath the screen and that an open one is kept.
 */
#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"
#include "ui/controls/link.h"

#include <QFontInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

class HelpTest : public testing::Test, protected test::MainWindowFixture {
protected:
    // The main window fixture is a base class, so its window already stands when this menu choice
    // runs.
    HelpTest() { Choose("mnuHelp"); }
    // Looks the screen up afresh on each call and dereferences it unchecked, so it may be called
    // only while the screen is open.
    QLabel* Label(const char* name) { return Find(frmHelp1::Name)->findChild<QLabel*>(QString::fromLatin1(name)); }
};

TEST_F(HelpTest, OpensMaximizedOnWhiteWithItsOwnExitMenu)
{
    ChildWindow* help = Find(frmHelp1::Name);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->parentWidget()->isMaximized());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [Help 1 -- General Information]"));
    EXPECT_EQ(help->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(MenuBar(), QStringList{"Exit"});
    EXPECT_EQ(help->MenuBarActions().at(0)->objectName(), QStringLiteral("mnuExit"));
}

TEST_F(HelpTest, LabelsCarryTheirCaptionsPlacesAndFonts)
{
    struct Caption {
        const char* name;
        const char* text;
        QRect place;
        bool italic;
    };
    // Places are left, top, width, height. They may overlap: Label7 runs from 304 to 337, while
    // Label8 starts at 328.
    const Caption labels[] = {
        {"Label2", frmHelp1::Goal, {48, 72, 457, 81}, false},
        {"Label3", "3. Other software is available at:  ", {48, 168, 281, 25}, false},
        {"Label4", "4. This program was designed by Orlwick Associates", {48, 200, 537, 25}, false},
        {"Label5", "5. Direct all questions to:", {48, 240, 361, 17}, false},
        {"Label6", "Orlwick Associates", {136, 280, 281, 17}, true},
        {"Label7", "12 Lantern Row", {136, 304, 201, 33}, true},
        {"Label8", "Ely, NV 89301", {136, 328, 105, 25}, true},
        {"Label9", "555-0142", {136, 352, 129, 25}, true},
    };
    for (const Caption& c : labels) {
        QLabel* label = Label(c.name);
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(label->geometry(), c.place) << c.name;
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 12) << c.name;
        EXPECT_TRUE(label->font().bold()) << c.name;
        EXPECT_EQ(label->font().italic(), c.italic) << c.name;
    }
    // The table compares Label2 with this same constant, so only this line ties the constant to
    // literal wording.
    EXPECT_TRUE(QString::fromLatin1(frmHelp1::Goal).startsWith(QStringLiteral("2.The object")));
}

TEST_F(HelpTest, LinkIsTheAddressUnderlinedInBlueAndAsWideAsItsText)
{
    auto* link = Find(frmHelp1::Name)->findChild<Link*>("lblLink");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Address(), QStringLiteral("http://www.orlwick.example/vtr/educat.php"));
    EXPECT_EQ(link->pos(), QPoint(336, 168));
    EXPECT_TRUE(link->font().underline());
    EXPECT_TRUE(link->font().bold());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(link->palette().color(QPalette::Window), link->palette().color(QPalette::HighlightedText));
    EXPECT_EQ(link->width(), link->sizeHint().width());
    // Matching the size hint alone would not show that the hint has room for the whole address.
    EXPECT_GE(link->width(), link->fontMetrics().horizontalAdvance(link->Address()));
}

TEST_F(HelpTest, ClickOnTheLinkHandsOnItsCaption)
{
    QTest::mouseClick(Find(frmHelp1::Name)->findChild<QWidget*>("lblLink"), Qt::LeftButton);
    EXPECT_EQ(urls.Opened(1), QStringList{"http://www.orlwick.example/vtr/educat.php"});
}

TEST_F(HelpTest, ExitClosesOnlyTheHelpScreen)
{
    Choose("mnuStart");
    Choose("mnuHelp");
    Find(frmHelp1::Name)->MenuBarActions().at(0)->trigger();
    test::Settle();
    EXPECT_EQ(Find(frmHelp1::Name), nullptr);
    ASSERT_NE(Find(frmGameBoard::Name), nullptr);
    EXPECT_NE(Find(frmWelcome::Name), nullptr);
    // The help screen's own menu is also just Exit, so the window title below is what tells the
    // two screens apart.
    EXPECT_EQ(MenuBar(), QStringList{"Exit"}) << "the board below is active again";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [Game Board]"));
}

TEST_F(HelpTest, AskingAgainWhileOpenDoesNotLoadIt)
{
    QLabel* goal = Label("Label2");
    // The changed text would be overwritten if the captions were set again, even on the same label
    // object, which the pointer comparison alone would miss.
    goal->setText(QStringLiteral("changed"));
    Choose("mnuHelp");
    EXPECT_EQ(Label("Label2"), goal);
    EXPECT_EQ(goal->text(), QStringLiteral("changed"));
}

} // namespace
} // namespace vantrel
