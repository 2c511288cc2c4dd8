#include "ui/services/child_windows.h"

#include "tests/support/qt_helpers.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A child that counts its loads and may bring a menu item of its own.
class TestChild : public ChildWindow {
public:
    TestChild(int& loads, bool withMenu) : loads_(loads)
    {
        setWindowTitle(withMenu ? QStringLiteral("With menu") : QStringLiteral("Plain"));
        if (withMenu)
            own_ = new QAction(QStringLiteral("Own"), this);
    }
    void Form_Load() override { ++loads_; }
    QList<QAction*> MenuBarActions() const override { return own_ ? QList<QAction*>{own_} : QList<QAction*>{}; }

private:
    int& loads_;
    QAction* own_ = nullptr;
};

class ThrowingChild : public ChildWindow {
public:
    void Form_Load() override { throw std::runtime_error("cannot load"); }
};

class ChildWindowsTest : public testing::Test {
protected:
    ChildWindowsTest()
    {
        frame.setWindowTitle(QStringLiteral("Main"));
        frame.setCentralWidget(area);
        help = new QAction(QStringLiteral("Help"), &frame);
        exit = new QAction(QStringLiteral("Exit"), &frame);
        children = std::make_unique<ChildWindows>(frame, *area, QList<QAction*>{help, exit});
        frame.resize(800, 600);
        frame.show();
    }

    ChildWindow* OpenPlain()
    {
        return children->Open("plain", [this] { return std::make_unique<TestChild>(plainLoads, false); });
    }
    ChildWindow* OpenWithMenu()
    {
        return children->Open("menu", [this] { return std::make_unique<TestChild>(menuLoads, true); });
    }

    QStringList MenuBar() const
    {
        QStringList captions;
        for (QAction* action : frame.menuBar()->actions())
            captions << action->text();
        return captions;
    }

    void Activate(ChildWindow* child) { area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child->parentWidget())); }

    // Closing defers the deletion to the event loop, as in the program.
    void Settle() { test::Settle(); }

    QMainWindow frame;
    QMdiArea* area = new QMdiArea;
    QAction* help = nullptr;
    QAction* exit = nullptr;
    std::unique_ptr<ChildWindows> children; // before the frame goes
    int plainLoads = 0;
    int menuLoads = 0;
};

TEST_F(ChildWindowsTest, MenuBarFollowsTheActiveChild)
{
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Exit"}));

    ChildWindow* plain = OpenPlain();
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Exit"})) << "a child without a menu keeps the main menu";

    ChildWindow* withMenu = OpenWithMenu();
    EXPECT_EQ(area->activeSubWindow()->widget(), withMenu) << "the opened child becomes the active one";
    EXPECT_EQ(MenuBar(), QStringList{"Own"});

    Activate(plain);
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Exit"}));
    Activate(withMenu);
    EXPECT_EQ(MenuBar(), QStringList{"Own"});

    children->Close("menu");
    Settle();
    EXPECT_EQ(children->Find("menu"), nullptr);
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Exit"}));

    children->Close("plain");
    Settle();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Exit"}));
}

TEST_F(ChildWindowsTest, ClosingTheChildWithAMenuByItsCloseBoxBringsTheMainMenuBack)
{
    OpenPlain();
    ChildWindow* withMenu = OpenWithMenu();
    withMenu->parentWidget()->close();
    Settle();
    EXPECT_EQ(MenuBar(), (QStringList{"Help", "Exit"}));
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(ChildWindowsTest, OpeningAnOpenChildDoesNotLoadItAgain)
{
    ChildWindow* first = OpenPlain();
    ChildWindow* second = OpenPlain();
    EXPECT_EQ(first, second);
    EXPECT_EQ(plainLoads, 1);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(ChildWindowsTest, ClosedChildOpensAfreshWithANewLoad)
{
    OpenPlain();
    children->Close("plain");
    ChildWindow* again = OpenPlain(); // before the old frame's deletion has run
    EXPECT_EQ(plainLoads, 2);
    EXPECT_EQ(children->Find("plain"), again);
    Settle();
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(ChildWindowsTest, FrameTitleNamesTheActiveMaximizedChild)
{
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Main"));
    ChildWindow* plain = OpenPlain();
    EXPECT_TRUE(plain->parentWidget()->isMaximized());
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Main - [Plain]"));

    ChildWindow* withMenu = OpenWithMenu();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Main - [With menu]"));
    Activate(plain);
    Settle();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Main - [Plain]"));

    plain->parentWidget()->showNormal();
    Settle();
    EXPECT_FALSE(frame.windowTitle().contains(QStringLiteral("[Plain]")))
        << "a child that is not maximized keeps its caption: " << frame.windowTitle().toStdString();

    Activate(withMenu);
    withMenu->parentWidget()->showMaximized();
    Settle();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Main - [With menu]"));
    children->Close("plain");
    Settle();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Main - [With menu]"));
    children->Close("menu");
    Settle();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Main"));
}

TEST_F(ChildWindowsTest, LoadThatFailsLeavesNoWindowBehind)
{
    EXPECT_THROW(children->Open("broken", [] { return std::make_unique<ThrowingChild>(); }), std::runtime_error);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(children->Find("broken"), nullptr);
}

} // namespace
} // namespace vantrel
