#include "info/open_link.h"

#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"
#include "ui/link_label.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <gtest/gtest.h>

#include <tuple>

namespace vantrel {
namespace {

// Also listens on the schemes OpenLink must never hand on.
class AnyUrlRecorder : public test::UrlRecorder {
public:
    AnyUrlRecorder()
    {
        for (const char* scheme : {"file", "ftp", "javascript", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~AnyUrlRecorder() override
    {
        for (const char* scheme : {"file", "ftp", "javascript", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
};

TEST(OpenLink, HandsOnWebAddressesExactly)
{
    AnyUrlRecorder urls;
    OpenLink(QStringLiteral("http://www.orlwick.example/vtr/educat.php"));
    OpenLink(QStringLiteral("https://www.orlwick.example"));
    EXPECT_EQ(urls.opened, (QStringList{"http://www.orlwick.example/vtr/educat.php", "https://www.orlwick.example"}));
}

TEST(OpenLink, IgnoresEverythingElse)
{
    AnyUrlRecorder urls;
    for (const char* address : {"file:///etc/passwd", "ftp://www.orlwick.example/", "javascript:alert(1)",
                                "mailto:sales@orlwick.example", "/usr/bin/xterm", "www.orlwick.example", "http://", ""})
        OpenLink(QString::fromLatin1(address));
    EXPECT_TRUE(urls.opened.isEmpty()) << urls.opened.join(' ').toStdString();
}

class LinkKeys : public testing::Test, protected test::MainWindowFixture {
protected:
    LinkKeys()
    {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    LinkLabel* Link(const char* window) { return Find(window)->findChild<LinkLabel*>("lblLink"); }
};

// Tab reaches the links of the help page and the About box; the link then
// shows a frame, and Enter or Space opens it as a click does.
TEST_F(LinkKeys, TabReachesTheLinksAndEnterOrSpaceOpensThem)
{
    for (const auto& [menu, window, address] :
         {std::tuple{"mnuHelp", frmHelp1::Name, "http://www.orlwick.example/vtr/educat.php"},
          std::tuple{"mnuAbout", frmAbout::Name, "http://www.orlwick.example"}}) {
        urls.opened.clear();
        Choose(menu);
        test::Settle();
        LinkLabel* link = Link(window);
        ASSERT_NE(link, nullptr) << window;
        for (int press = 0; press < 6 && QApplication::focusWidget() != link; ++press)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), link) << "Tab does not reach the link of " << window;
        const QImage drawn = link->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(0, link->height() / 2), link->FrameColour()) << window << " shows no frame";
        QTest::keyClick(link, Qt::Key_Return);
        QTest::keyClick(link, Qt::Key_Space);
        EXPECT_EQ(urls.opened, (QStringList{address, address})) << window;
        if (std::string(window) == frmHelp1::Name)
            Find(window)->CloseWindow();
        test::Settle();
    }
}

// To a screen reader the link is a link, whose press opens it as a click
// does: the press returns at once, and the link opens from the event loop.
TEST_F(LinkKeys, ScreenReadersSeeALinkTheyCanPress)
{
    Choose("mnuHelp");
    test::Settle();
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(Link(frmHelp1::Name));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("http://www.orlwick.example/vtr/educat.php"));
    EXPECT_TRUE(link->state().focusable);
    ASSERT_NE(link->actionInterface(), nullptr);
    ASSERT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(urls.opened.isEmpty()) << "the press waited for the link to open";
    test::Settle();
    EXPECT_EQ(urls.opened, QStringList{"http://www.orlwick.example/vtr/educat.php"});
}

} // namespace
} // namespace vantrel
