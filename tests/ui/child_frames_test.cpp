#include "tests/support/focus_recorder.h"
#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"
#include "ui/basics/app_info.h"
#include "ui/controls/announcer.h"
#include "ui/controls/hole.h"
#include "ui/services/message_box.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace vantrel {
namespace {

class ChildFrames : public testing::Test, protected test::MainWindowFixture {
protected:
    QMdiArea* Area() { return form.findChild<QMdiArea*>(); }
    QMdiSubWindow* Frame(const char* name) { return qobject_cast<QMdiSubWindow*>(Find(name)->parentWidget()); }

    // The board, opened from the menu bar of the active main window.
    frmGameBoard* OpenBoardInTheActiveWindow()
    {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        Choose("mnuStart");
        test::Settle();
        return qobject_cast<frmGameBoard*>(Find(frmGameBoard::Name));
    }

    // Every control of the window lies inside its frame, and the frame
    // inside the workspace.
    void ExpectAllControlsShown(const char* name)
    {
        ChildWindow* window = Find(name);
        QMdiSubWindow* frame = Frame(name);
        const QRect inside(frame->widget()->mapTo(frame, QPoint()), frame->widget()->size());
        EXPECT_TRUE(QRect(QPoint(), Area()->viewport()->size()).contains(frame->geometry()))
            << name << " runs out of the workspace: " << frame->geometry().x() << "," << frame->geometry().y() << " "
            << frame->width() << "x" << frame->height() << " in " << Area()->viewport()->width() << "x"
            << Area()->viewport()->height();
        for (QWidget* control : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<Announcer*>(control))
                continue;
            const QRect place(control->mapTo(frame, QPoint()), control->size());
            EXPECT_TRUE(inside.contains(place)) << name << ": " << control->objectName().toStdString() << " is cut off";
        }
    }
};

struct MaximizedChild {
    const char* menu;
    const char* name;
    const char* caption;
};

// Restored, the board and the help screen show all their controls at their
// places, in a frame placed as Qt places a new one; minimized and maximized
// again, everything is back; the title carries the caption only while the
// child is maximized.
TEST_F(ChildFrames, MaximizedChildrenRestoreToAFrameThatShowsEverything)
{
    test::Settle(); // the workspace laid out, as it is before a player can choose
    for (const MaximizedChild& child : {MaximizedChild{"mnuStart", frmGameBoard::Name, "Game Board"},
                                        MaximizedChild{"mnuHelp", frmHelp1::Name, "Help 1 -- General Information"}}) {
        Choose(child.menu);
        test::Settle();
        QMdiSubWindow* frame = Frame(child.name);
        const QPoint designed = Find(child.name)->findChildren<QWidget*>().front()->pos();
        ASSERT_TRUE(frame->isMaximized()) << child.name;

        frame->showNormal();
        test::Settle();
        EXPECT_FALSE(frame->isMaximized()) << child.name;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game")) << child.name;
        EXPECT_EQ(frame->size(), frame->sizeHint()) << child.name;
        if (auto* board = qobject_cast<frmGameBoard*>(Find(child.name))) {
            for (int n = 1; n <= 15; ++n)
                EXPECT_FALSE(board->Hole(n)->ShowsFocusFrame()) << "restoring framed hole " << n;
        }
        EXPECT_GT(frame->height(), 200) << child.name;
        ExpectAllControlsShown(child.name);

        frame->showMinimized();
        test::Settle();
        EXPECT_TRUE(frame->isMinimized()) << child.name;

        frame->showMaximized();
        test::Settle();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [%1]").arg(QString::fromLatin1(child.caption)))
            << child.name;
        EXPECT_EQ(Find(child.name)->mapTo(Area()->viewport(), QPoint()), QPoint()) << child.name;
        EXPECT_EQ(Find(child.name)->findChildren<QWidget*>().front()->pos(), designed) << child.name;
        frame->close();
        test::Settle();
    }
}

// A minimized window's bar stays where the player can see and click it,
// in front of the others, a maximized one among them: Qt puts a minimized
// child behind the rest once another becomes active.
TEST_F(ChildFrames, AMinimizedWindowsBarStaysInFront)
{
    test::Settle();
    Choose("mnuStart");
    test::Settle();
    QMdiSubWindow* board = Frame(frmGameBoard::Name);
    board->showMinimized();
    test::Settle();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the welcome screen active", [&] { Area()->setActiveSubWindow(Frame(frmWelcome::Name)); }},
        {"the welcome screen maximized", [&] { Frame(frmWelcome::Name)->showMaximized(); }},
    };
    for (const auto& [step, take] : steps) {
        take();
        test::Settle();
        ASSERT_TRUE(board->isMinimized()) << step;
        QWidget* atBar = Area()->viewport()->childAt(board->geometry().center());
        EXPECT_TRUE(atBar == board || board->isAncestorOf(atBar)) << step << ": the minimized board's bar is covered";
    }
}

// The program's icon, as the desktop has it at 32 pixels.
QImage OurIcon()
{
    return QImage(
        QString::fromStdString(test::ShippedData("../desktop/icons/32x32/example.orlwick.Vantrel.png").string()));
}

void ExpectOurIcon(const QIcon& icon, const char* what)
{
    ASSERT_FALSE(icon.isNull()) << what;
    EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              OurIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << what << " does not carry the program's icon";
}

TEST_F(ChildFrames, EveryWindowAndMessageBoxCarriesTheProgramsIcon)
{
    ASSERT_FALSE(OurIcon().isNull());
    AppInfo::Register();
    ExpectOurIcon(form.windowIcon(), "the main window");
    for (const char* menu : {"mnuStart", "mnuHelp", "mnuAbout"}) {
        Choose(menu);
        test::Settle();
        QMdiSubWindow* frame = Area()->activeSubWindow();
        ASSERT_NE(frame, nullptr) << menu;
        ExpectOurIcon(frame->windowIcon(), menu);
    }
    const std::unique_ptr<MessageBox> box = MakeMessageBox(&form, "Invalid move");
    ExpectOurIcon(box->windowIcon(), "a message box");
}

// The title and the menu bar follow the active child through every change:
// the main caption with the child's while the active child is maximized, the
// main caption alone otherwise; the active child's own menu bar, or the main
// one.
TEST_F(ChildFrames, TitleAndMenuBarFollowTheActiveChildThroughEveryChange)
{
    test::Settle();
    const auto expectFollowing = [&](const char* step) {
        test::Settle();
        QMdiSubWindow* active = Area()->activeSubWindow();
        const QString title = active && active->isMaximized()
                                  ? QStringLiteral("Vantrel Game - [%1]").arg(active->widget()->windowTitle())
                                  : QStringLiteral("Vantrel Game");
        EXPECT_EQ(form.windowTitle(), title) << step;
        const auto* child = active ? qobject_cast<ChildWindow*>(active->widget()) : nullptr;
        const QStringList menu = child && !child->MenuBarActions().isEmpty()
                                     ? QStringList{"Exit"}
                                     : QStringList{"Help", "Start", "About", "Exit"};
        EXPECT_EQ(MenuBar(), menu) << step;
    };
    expectFollowing("at start");
    Choose("mnuStart");
    expectFollowing("the board opened");
    Frame(frmGameBoard::Name)->showMinimized();
    expectFollowing("the board minimized");
    Area()->setActiveSubWindow(Frame(frmWelcome::Name));
    expectFollowing("the welcome screen clicked");
    Area()->activateNextSubWindow();
    expectFollowing("Ctrl+Tab to the minimized board");
    Frame(frmGameBoard::Name)->showMaximized();
    expectFollowing("the board maximized");
    Frame(frmGameBoard::Name)->showNormal();
    expectFollowing("the board restored");
    Choose("mnuHelp");
    expectFollowing("the help page opened over it");
    Find(frmHelp1::Name)->CloseWindow();
    expectFollowing("the help page closed");
    Find(frmGameBoard::Name)->CloseWindow();
    expectFollowing("the board closed");
}

// A child that is open, minimized or behind a maximized sibling, comes back
// when its menu item is chosen: in front, active, as it opens, and neither
// made nor loaded again; the game it holds goes on.
TEST_F(ChildFrames, ChoosingAnOpenChildBringsItBackWithItsGame)
{
    test::Settle();
    Choose("mnuStart");
    test::Settle();
    auto* board = qobject_cast<frmGameBoard*>(Find(frmGameBoard::Name));
    game.StartClicked();
    game.HoleClicked(1);
    QMdiSubWindow* frame = Frame(frmGameBoard::Name);
    frame->showMinimized();
    Area()->setActiveSubWindow(Frame(frmWelcome::Name));
    test::Settle();
    // Its bar stays where the player can see and click it.
    QWidget* atBar = Area()->viewport()->childAt(frame->geometry().center());
    EXPECT_TRUE(atBar == frame || frame->isAncestorOf(atBar)) << "the minimized board's bar is covered";

    Choose("mnuStart");
    test::Settle();
    EXPECT_EQ(Find(frmGameBoard::Name), board) << "made again";
    EXPECT_EQ(Area()->activeSubWindow(), frame);
    EXPECT_TRUE(frame->isMaximized()) << "not back as it opens";
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [Game Board]"));
    EXPECT_EQ(game.PegsLeft, 14) << "loaded again";
    EXPECT_EQ(game.Occupied[1], 0);
    EXPECT_TRUE(test::IsHoleDark(test::CentreColour(board->Hole(1)->Picture()))) << "the board painted afresh";

    // Behind the welcome screen, restored: brought in front.
    frame->showNormal();
    Choose("mnuAbout");
    test::Settle();
    Find(frmAbout::Name)->findChild<QPushButton*>("cmdOK")->click();
    test::Settle();
    ASSERT_NE(Area()->activeSubWindow(), frame);
    Choose("mnuStart");
    test::Settle();
    EXPECT_EQ(Area()->activeSubWindow(), frame);
    QWidget* seen = Area()->viewport()->childAt(frame->geometry().center());
    EXPECT_TRUE(seen == frame || frame->isAncestorOf(seen)) << "the board is not in front";
}

// A child made active again, by Ctrl+Tab or by its menu item, also after the
// About box has come and gone, gives the focus back to the control that had
// it, framed as it was; the keys act there at once.
// A click on what takes no focus by a click (a hole, a label, the ground)
// leaves the focus where it was: on the control the keyboard left it on,
// not the window, which a screen reader would say at every click in its
// place.
TEST_F(ChildFrames, AClickOnAHoleLeavesTheFocusWhereItWas)
{
    frmGameBoard* board = OpenBoardInTheActiveWindow();
    ASSERT_NE(board, nullptr);
    board->Hole(7)->setFocus(Qt::TabFocusReason);
    const test::FocusRecorder recorder;
    for (QWidget* clicked :
         {static_cast<QWidget*>(board->Hole(8)), board->findChild<QWidget*>("Label3"), static_cast<QWidget*>(board)}) {
        // As the window system delivers a click: to the window, which finds
        // the widget under it.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, clicked->mapTo(&form, QPoint(2, 2)));
        test::Settle();
        EXPECT_EQ(QApplication::focusWidget(), board->Hole(7)) << clicked->objectName().toStdString();
    }
    EXPECT_EQ(recorder.Names(), QStringList()) << "the focus moved and came back";
    // To a screen reader too, the hole alone has the focus, not the frame
    // or the window that hand it on.
    QStringList focused;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node->state().focused)
            focused << node->text(QAccessible::Name);
        for (int k = 0; k < node->childCount(); ++k)
            walk(node->child(k));
    };
    walk(QAccessible::queryAccessibleInterface(&form));
    EXPECT_EQ(focused, QStringList{"Hole 7"});
}

// A window comes forward with the focus on its own control alone, however
// Qt maximizes and restores its frame on the way, and a window the next one
// replaces (the welcome screen, the About box) hands no focus to the window
// behind it: a screen reader hears only the control that keeps the focus.
TEST_F(ChildFrames, AWindowComesWithTheFocusOnItsControlAlone)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    test::Settle();
    const auto focused = [](const test::FocusRecorder& recorder) { return recorder.Names(); };
    std::optional<test::FocusRecorder> recorder(std::in_place);
    Choose("mnuStart");
    test::Settle();
    EXPECT_EQ(focused(*recorder), QStringList{"Begin1"}) << "the board, maximized over the welcome screen";
    // The welcome screen in front again, the board behind it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    test::Settle();
    ASSERT_EQ(Area()->activeSubWindow(), Frame(frmWelcome::Name));
    recorder.emplace();
    Choose("mnuAbout");
    test::Settle();
    EXPECT_EQ(focused(*recorder), QStringList{"cmdOK"}) << "the About box, which closes the welcome screen";
    recorder.emplace();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    test::Settle();
    ASSERT_NE(Find(frmWelcome::Name), nullptr);
    EXPECT_EQ(focused(*recorder), QStringList{"QMdiSubWindow"})
        << "the welcome screen's frame, back in place of the About box";
    EXPECT_EQ(QApplication::focusWidget(), Frame(frmWelcome::Name));
}

// The help page and the About box read as dialogs, whose description is
// what they say, their texts in the order they stand, each a paragraph: a
// screen reader reads it as the focus comes into them. The board and the
// welcome screen are windows, named by their titles alone.
TEST_F(ChildFrames, TheHelpPageAndTheAboutBoxReadAsDialogsOfTheirTexts)
{
    const auto texts = [](QWidget* window) {
        std::vector<QLabel*> labels;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->pixmap().isNull() && !label->text().isEmpty())
                labels.push_back(label);
        std::stable_sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QStringList joined;
        for (const QLabel* label : labels) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label))->role(), QAccessible::Paragraph)
                << label->objectName().toStdString();
            joined << label->text();
        }
        return joined.join(QLatin1Char('\n'));
    };
    struct Case {
        const char* menu;
        const char* name;
        QAccessible::Role role;
    };
    for (const Case& c :
         {Case{"mnuHelp", frmHelp1::Name, QAccessible::Dialog}, Case{"mnuAbout", frmAbout::Name, QAccessible::Dialog},
          Case{"mnuStart", frmGameBoard::Name, QAccessible::Window}}) {
        Choose(c.menu);
        test::Settle();
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(Frame(c.name));
        EXPECT_EQ(frame->role(), c.role) << c.name;
        EXPECT_EQ(frame->text(QAccessible::Name), Find(c.name)->windowTitle()) << c.name;
        EXPECT_EQ(frame->text(QAccessible::Description),
                  c.role == QAccessible::Dialog ? texts(Find(c.name)) : QString())
            << c.name;
    }
}

TEST_F(ChildFrames, TheFocusStaysWhereThePlayerLeftIt)
{
    frmGameBoard* board = OpenBoardInTheActiveWindow();
    ASSERT_NE(board, nullptr);
    for (int press = 0; press < 20 && QApplication::focusWidget() != board->Hole(3); ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), board->Hole(3));
    ASSERT_TRUE(board->Hole(3)->ShowsFocusFrame());

    const std::pair<const char*, std::function<void()>> roundTrips[] = {
        {"Ctrl+Tab there and back",
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
             test::Settle();
             EXPECT_NE(Area()->activeSubWindow(), Frame(frmGameBoard::Name)) << "Ctrl+Tab did not leave the board";
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
         }},
        {"the welcome screen, then the board's menu item",
         [&] {
             Area()->setActiveSubWindow(Frame(frmWelcome::Name));
             test::Settle();
             Choose("mnuStart");
         }},
        {"the About box from the welcome screen, OK, then Ctrl+Tab",
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
             test::Settle();
             Choose("mnuAbout");
             test::Settle();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             test::Settle();
             ASSERT_EQ(Find(frmAbout::Name), nullptr) << "Esc did not close the About box";
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
         }},
    };
    for (const auto& [how, trip] : roundTrips) {
        // Twice over: each trip used to move the focus one step further.
        for (int round = 1; round <= 2; ++round) {
            trip();
            test::Settle();
            ASSERT_EQ(Area()->activeSubWindow(), Frame(frmGameBoard::Name)) << how;
            EXPECT_EQ(QApplication::focusWidget(), board->Hole(3))
                << how << ", round " << round << ": the focus is on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
            EXPECT_TRUE(board->Hole(3)->ShowsFocusFrame()) << how << ", round " << round;
        }
    }
    game.StartClicked();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(game.Occupied[3], 0) << "Space does not act on the hole the focus came back to";
}

// A main window smaller than the board: the workspace scrolls, and every
// control of the board can be brought into view; none is cut off for good.
TEST_F(ChildFrames, ASmallMainWindowScrollsToEveryControl)
{
    form.showNormal();
    form.resize(520, 360);
    test::Settle();
    Choose("mnuStart");
    test::Settle();
    EXPECT_TRUE(Area()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Area()->verticalScrollBar()->isVisible());
    QWidget* board = Find(frmGameBoard::Name);
    const QRect view = Area()->viewport()->rect();
    for (QWidget* control : board->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<Announcer*>(control))
            continue;
        bool seen = false;
        for (QScrollBar* across : {Area()->horizontalScrollBar()})
            for (int x : {across->minimum(), across->maximum()})
                for (int y : {Area()->verticalScrollBar()->minimum(), Area()->verticalScrollBar()->maximum()}) {
                    across->setValue(x);
                    Area()->verticalScrollBar()->setValue(y);
                    test::Settle();
                    seen = seen || view.contains(QRect(control->mapTo(Area()->viewport(), QPoint()), control->size()));
                }
        EXPECT_TRUE(seen) << control->objectName().toStdString() << " can never be seen whole";
    }
}

// A restored child stands where it is seen whole, whatever the workspace
// did while it was minimized or maximized.
TEST_F(ChildFrames, ARestoredChildStandsWhollyInView)
{
    test::Settle();
    Choose("mnuStart");
    test::Settle();
    QMdiSubWindow* frame = Frame(frmGameBoard::Name);
    frame->showNormal();
    test::Settle();
    const QRect view = Area()->viewport()->rect();
    EXPECT_TRUE(view.contains(frame->geometry())) << "restored from maximized";
    frame->move(view.width() - 40, view.height() - 40);
    frame->showMinimized();
    test::Settle();
    frame->showNormal();
    test::Settle();
    EXPECT_TRUE(view.contains(frame->geometry())) << "restored from minimized, where it was out of view";
}

// A screen reader hears as showing only what can be seen: the welcome screen
// behind the maximized board is not; whatever has the focus has a name.
TEST_F(ChildFrames, OnlyWhatCanBeSeenIsShowingAndTheFocusHasAName)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto showing = [](QWidget* widget) {
        return !QAccessible::queryAccessibleInterface(widget)->state().invisible;
    };
    const auto focusName = [] {
        QWidget* focus = QApplication::focusWidget();
        return focus ? QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name) : QString();
    };
    EXPECT_TRUE(showing(Frame(frmWelcome::Name)));
    EXPECT_FALSE(focusName().isEmpty()) << "the welcome screen's focus";
    Choose("mnuStart");
    test::Settle();
    EXPECT_FALSE(showing(Frame(frmWelcome::Name))) << "behind the maximized board";
    EXPECT_FALSE(showing(Find(frmWelcome::Name)));
    EXPECT_TRUE(showing(Frame(frmGameBoard::Name)));
    EXPECT_EQ(focusName(), QStringLiteral("Start")) << "the board's focus";
    Frame(frmGameBoard::Name)->showNormal();
    test::Settle();
    EXPECT_TRUE(showing(Frame(frmWelcome::Name))) << "nothing maximized in front of it";

    // Each title is read once: as the frame's name, not again as the name
    // of what the frame holds.
    for (const char* window : {frmWelcome::Name, frmGameBoard::Name}) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Frame(window))->text(QAccessible::Name),
                  Find(window)->windowTitle())
            << window;
        if (!Find(window)->hasFocus()) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(Find(window))->text(QAccessible::Name), QString())
                << window << " is named twice";
        }
    }
}

// Behind a maximized child, nothing of a covered window reads as showing,
// and a screen reader's press on it does nothing: pressing the hidden
// board's Start does not reset the game behind the help page. Seen again,
// everything is as it was.
TEST_F(ChildFrames, WhatIsCoveredIsNotShowingAndCannotBePressed)
{
    frmGameBoard* board = OpenBoardInTheActiveWindow();
    ASSERT_NE(board, nullptr);
    game.StartClicked();
    game.HoleClicked(1);
    Choose("mnuHelp");
    test::Settle();
    ASSERT_TRUE(Frame(frmHelp1::Name)->isMaximized());
    const auto showingInside = [](QWidget* window) {
        QStringList showing;
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (!QAccessible::queryAccessibleInterface(widget)->state().invisible)
                showing << widget->objectName();
        return showing;
    };
    EXPECT_EQ(showingInside(board), QStringList{}) << "behind the help page";
    const std::size_t shownBefore = messages.shown.size();
    for (const char* name : {"Begin1", "cmdCancel", "Picture2"}) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(board->findChild<QWidget*>(name));
        ASSERT_NE(control->actionInterface(), nullptr) << name;
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    test::Settle();
    EXPECT_EQ(messages.shown.size(), shownBefore) << "a press on the covered board acted";
    EXPECT_EQ(game.PegsLeft, 14) << "the covered game was changed";
    EXPECT_EQ(game.Occupied[2], 1);

    Find(frmHelp1::Name)->CloseWindow();
    test::Settle();
    Choose("mnuStart");
    test::Settle();
    ASSERT_EQ(Area()->activeSubWindow(), Frame(frmGameBoard::Name));
    EXPECT_TRUE(showingInside(board).contains(QStringLiteral("Begin1"))) << "the board seen again";
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(board->Hole(n)->isVisible() && board->Hole(n)->isEnabled()) << "hole " << n;
    EXPECT_TRUE(test::IsHoleDark(test::CentreColour(board->Hole(1)->Picture()))) << "the game as it was";
}

// The About box keeps its fixed frame whatever was maximized before it: the
// rule that maximizes a child taking a maximized one's place passes it by.
TEST_F(ChildFrames, TheAboutBoxIsNeverMaximized)
{
    test::Settle();
    Choose("mnuStart");
    test::Settle();
    Area()->setActiveSubWindow(Frame(frmWelcome::Name));
    test::Settle();
    Choose("mnuHelp");
    test::Settle();
    Find(frmHelp1::Name)->CloseWindow();
    test::Settle();
    Choose("mnuAbout");
    test::Settle();
    ASSERT_NE(Find(frmAbout::Name), nullptr);
    EXPECT_FALSE(Frame(frmAbout::Name)->isMaximized());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game"));
    EXPECT_EQ(Frame(frmAbout::Name)->size(), Frame(frmAbout::Name)->minimumSize());
}

// The About box opens in the middle of the workspace as the player sees
// it, also where the welcome screen it closes was wider and taller than a
// small main window, and the workspace scrolled for it.
TEST_F(ChildFrames, TheAboutBoxOpensInTheMiddleOfWhatIsSeen)
{
    form.showNormal();
    form.resize(520, 360);
    test::Settle();
    Frame(frmWelcome::Name)->showNormal();
    test::Settle();
    ASSERT_TRUE(Area()->verticalScrollBar()->isVisible()) << "the workspace does not scroll for the welcome screen";
    Choose("mnuAbout");
    test::Settle();
    ASSERT_EQ(Find(frmWelcome::Name), nullptr) << "the About box did not close the welcome screen";
    EXPECT_FALSE(Area()->verticalScrollBar()->isVisible());
    const QRect view = Area()->viewport()->rect();
    const QRect about = Frame(frmAbout::Name)->geometry();
    const QSize free = view.size() - about.size();
    EXPECT_EQ(about.topLeft(), QPoint(std::max(0, free.width() / 2), std::max(0, free.height() / 2)))
        << view.width() << "x" << view.height() << " seen, the box " << about.width() << "x" << about.height();
}

// Closing the maximized child leaves the one that comes in front of it as it
// opens, maximized, and its name in the title.
TEST_F(ChildFrames, TheChildLeftInFrontOfAClosedMaximizedOneIsAsItOpens)
{
    test::Settle();
    for (const char* menu : {"mnuStart", "mnuHelp"}) {
        Choose(menu);
        test::Settle();
    }
    for (int left = 2; left >= 1; --left) {
        QMdiSubWindow* closing = Area()->activeSubWindow();
        ASSERT_NE(closing, nullptr);
        ASSERT_TRUE(closing->isMaximized());
        const QString closed = closing->windowTitle();
        qobject_cast<ChildWindow*>(closing->widget())->CloseWindow();
        test::Settle();
        ASSERT_EQ(Area()->subWindowList().size(), left);
        QMdiSubWindow* front = Area()->activeSubWindow();
        ASSERT_NE(front, nullptr) << "nothing in front after " << closed.toStdString();
        EXPECT_TRUE(front->isMaximized()) << front->windowTitle().toStdString() << ", after " << closed.toStdString();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game - [%1]").arg(front->windowTitle()));
    }
}

// A maximized child fills the workspace, whatever was maximized before it.
TEST_F(ChildFrames, AMaximizedChildFillsTheWorkspace)
{
    test::Settle();
    for (const char* menu : {"mnuStart", "mnuHelp"}) {
        Choose(menu);
        test::Settle();
        QMdiSubWindow* frame = Area()->activeSubWindow();
        ASSERT_TRUE(frame->isMaximized()) << menu;
        EXPECT_EQ(frame->size(), Area()->viewport()->size()) << menu;
        EXPECT_EQ(frame->widget()->size(), frame->contentsRect().size()) << menu;
    }
}

} // namespace
} // namespace vantrel
