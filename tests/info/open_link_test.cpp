#include "info/open_link.h"

#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/stand_in_path.h"
#include "tests/support/window_system_input.h"
#include "ui/controls/link.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace vantrel {
namespace {

// Each address the opener is handed, a line each, whichever opener it is;
// and whether a program at the first word of a folder's name ever ran.
class Openers : public testing::Test {
protected:
    // A recording opener at that path.
    void Opener(const std::filesystem::path& at)
    {
        test::StandInPath::Script(at.parent_path(), at.filename().string(),
                                  "if [ $# -eq 1 ]; then printf '%s\\n' \"$1\" >> '" + record.string() +
                                      "'; else echo \"handed $# arguments\" >> '" + record.string() + "'; fi");
    }
    // What runs if a folder's name is cut at its first space.
    std::filesystem::path Decoy(const std::string& name)
    {
        const auto marker = path.bin.Path() / (name + ".ran");
        test::StandInPath::Script(path.bin.Path(), name, "echo ran > '" + marker.string() + "'");
        return marker;
    }
    QStringList Opened(int count) const { return test::RecordedLines(record, count); }

    test::StandInPath path;
    const std::filesystem::path record = path.bin.Path() / "opened";
};

TEST_F(Openers, WebAddressesAreHandedOnExactly)
{
    Opener(path.bin.Path() / "xdg-open");
    const QStringList addresses{"http://www.orlwick.example/vtr/educat.php", "https://www.orlwick.example",
                                "http://www.orlwick.example/vtr/educat.php?a=1&b='2';$(touch%20x)"};
    for (const QString& address : addresses) {
        ASSERT_TRUE(IsWebAddress(address)) << address.toStdString();
        OpenLink(address);
    }
    QStringList opened = Opened(addresses.size());
    opened.sort();
    QStringList expected = addresses;
    expected.sort();
    EXPECT_EQ(opened, expected);
}

TEST_F(Openers, EverythingElseIsNeverHandedOn)
{
    Opener(path.bin.Path() / "xdg-open");
    for (const char* address : {"file:///etc/passwd", "ftp://www.orlwick.example/", "javascript:alert(1)",
                                "mailto:sales@orlwick.example", "/usr/bin/xterm", "www.orlwick.example", "http://", ""})
        OpenLink(QString::fromLatin1(address));
    // The last one goes through: the ones before it, had any of them been
    // started, would have been started first.
    OpenLink(QStringLiteral("https://www.orlwick.example"));
    EXPECT_EQ(Opened(1), QStringList{"https://www.orlwick.example"});
}

// The opener is found and started whole, whatever spaces the names of its
// folders hold, and the address is its one argument; a program at the
// first word of such a name never runs.
TEST_F(Openers, TheOpenerIsStartedAsOneProgram)
{
    const auto base = path.bin.Path();
    struct Case {
        const char* what;
        QByteArray pathVariable;
        QByteArray browser;
        std::vector<std::filesystem::path> openers;
        std::vector<std::string> broken;
    };
    const Case cases[] = {
        {"xdg-open in a folder with a space",
         QByteArray::fromStdString((base / "my tools").string()),
         {},
         {base / "my tools" / "xdg-open"},
         {}},
        {"BROWSER in a folder with a space",
         QByteArray::fromStdString(base.string()),
         QByteArray::fromStdString((base / "my browser" / "fox").string()),
         {base / "my browser" / "fox"},
         {}},
        {"BROWSER's first entry missing",
         QByteArray::fromStdString(base.string()),
         QByteArray::fromStdString((base / "gone").string() + ":" + (base / "my browser" / "fox").string()),
         {base / "my browser" / "fox"},
         {}},
        {"xdg-open that cannot start",
         QByteArray::fromStdString(base.string()),
         QByteArray::fromStdString((base / "my browser" / "fox").string()),
         {base / "my browser" / "fox"},
         {"xdg-open"}},
    };
    for (const Case& c : cases) {
        path.Clear();
        const auto decoy = Decoy("my");
        for (const auto& opener : c.openers)
            Opener(opener);
        for (const std::string& name : c.broken)
            path.Broken(name);
        qputenv("PATH", c.pathVariable);
        if (c.browser.isEmpty())
            qunsetenv("BROWSER");
        else
            qputenv("BROWSER", c.browser);
        OpenLink(QStringLiteral("http://www.orlwick.example/vtr/educat.php"));
        EXPECT_EQ(Opened(1), QStringList{"http://www.orlwick.example/vtr/educat.php"}) << c.what;
        EXPECT_FALSE(std::filesystem::exists(decoy)) << c.what << ": the program at the first word ran";
    }
}

// Collects what the program tells its error stream.
class CapturedWarnings {
public:
    CapturedWarnings() { previous_ = qInstallMessageHandler(&CapturedWarnings::Handle); }
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& text) { Lines() << text; }
    QtMessageHandler previous_;
};

TEST_F(Openers, WithNoOpenerTheLinkSaysSoOnTheErrorStreamAlone)
{
    const auto decoy = Decoy("my");
    qputenv("BROWSER", QByteArray::fromStdString((path.bin.Path() / "my browser" / "fox").string()));
    CapturedWarnings::Lines().clear();
    {
        CapturedWarnings warnings;
        OpenLink(QStringLiteral("http://www.orlwick.example/vtr/educat.php"));
    }
    ASSERT_EQ(CapturedWarnings::Lines().size(), 1) << CapturedWarnings::Lines().join('\n').toStdString();
    EXPECT_TRUE(CapturedWarnings::Lines()[0].contains("http://www.orlwick.example/vtr/educat.php"))
        << CapturedWarnings::Lines()[0].toStdString();
    EXPECT_FALSE(std::filesystem::exists(decoy));
}

class LinkKeys : public testing::Test, protected test::MainWindowFixture {
protected:
    LinkKeys()
    {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    Link* LinkOf(const char* window) { return Find(window)->findChild<Link*>("lblLink"); }
};

// Tab reaches the links of the help page and the About box; the link then
// shows a frame, and Enter or Space opens it as a click does. Before any key
// is pressed there, the link shows no frame, even where the window handed it
// the focus as it opened.
TEST_F(LinkKeys, TabReachesTheLinksAndEnterOrSpaceOpensThem)
{
    for (const auto& [menu, window, address] :
         {std::tuple{"mnuHelp", frmHelp1::Name, "http://www.orlwick.example/vtr/educat.php"},
          std::tuple{"mnuAbout", frmAbout::Name, "http://www.orlwick.example"}}) {
        const int before = urls.Opened(0).size();
        Choose(menu);
        test::Settle();
        Link* link = LinkOf(window);
        ASSERT_NE(link, nullptr) << window;
        if (!form.testAttribute(Qt::WA_KeyboardFocusChange)) {
            EXPECT_FALSE(link->ShowsFocusFrame()) << window << " opened by the mouse";
            EXPECT_NE(link->grab().toImage().pixelColor(0, link->height() / 2), link->FrameColour())
                << window << " opened by the mouse shows the link's frame";
        }
        int press = 0;
        do
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab);
        while (++press < 6 && QApplication::focusWidget() != link);
        ASSERT_EQ(QApplication::focusWidget(), link) << "Tab does not reach the link of " << window;
        const QImage drawn = link->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(0, link->height() / 2), link->FrameColour()) << window << " shows no frame";
        QTest::keyClick(link, Qt::Key_Return);
        QTest::keyClick(link, Qt::Key_Space);
        EXPECT_EQ(urls.Opened(before + 2).mid(before), (QStringList{address, address})) << window;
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
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(LinkOf(frmHelp1::Name));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("http://www.orlwick.example/vtr/educat.php"));
    EXPECT_TRUE(link->state().focusable);
    ASSERT_NE(link->actionInterface(), nullptr);
    ASSERT_TRUE(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy clicked(LinkOf(frmHelp1::Name), &QAbstractButton::clicked);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 0) << "the press waited for the link to open";
    EXPECT_TRUE(clicked.wait());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(urls.Opened(1), QStringList{"http://www.orlwick.example/vtr/educat.php"});
}

// One press is one action: a double click opens the link once, and so do
// a triple click and Return or Space held down, however often the key
// repeats.
TEST_F(LinkKeys, ADoubleClickOrAHeldKeyOpensTheLinkOnce)
{
    Choose("mnuHelp");
    test::Settle();
    Link* link = LinkOf(frmHelp1::Name);
    ASSERT_NE(link, nullptr);
    test::DoubleClick(link);
    test::Clicks(link, 3);
    link->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space})
        test::HoldKey(link, key, Qt::NoModifier, 30);
    const QString address = QStringLiteral("http://www.orlwick.example/vtr/educat.php");
    EXPECT_EQ(urls.Opened(5), (QStringList{address, address, address, address}))
        << "a double click, a triple click, Return and Space, once each";
}

} // namespace
} // namespace vantrel
