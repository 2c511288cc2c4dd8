/*
 * Opens child windows from the main window's menu and checks how they sit in the workspace. The
 * first test takes the board and the help screen from maximized to restored, minimized and
 * maximized again, comparing geometry, title and focus frames at each stage; the second compares
 * icons pixel by pixel. Window changes are followed by test::Settle before anything is measured,
 * because layout and window states are brought up to date through the event loop.
 */
#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"
#include "ui/app_info.h"
#include "ui/message_box.h"
#include "ui/picture_box.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

class ChildFrames : public testing::Test, protected test::MainWindowFixture {
protected:
    QMdiArea* Area() { return form.findChild<QMdiArea*>(); }
    // A child window's parent is the workspace frame around it. The cast gives null if the parent
    // is something else.
    QMdiSubWindow* Frame(const char* name) { return qobject_cast<QMdiSubWindow*>(Find(name)->parentWidget()); }

    // Every control of the window lies inside its frame, and the frame
    // inside the workspace.
    void ExpectAllControlsShown(const char* name)
    {
        ChildWindow* window = Find(name);
        QMdiSubWindow* frame = Frame(name);
        // The content area in the frame's own coordinates, borders and title bar left out.
        // Controls are mapped to the same coordinates below, so the two rectangles can be
        // compared.
        const QRect inside(frame->widget()->mapTo(frame, QPoint()), frame->widget()->size());
        // A frame's geometry is relative to the viewport, so the viewport's rectangle is taken
        // from the origin.
        EXPECT_TRUE(QRect(QPoint(), Area()->viewport()->size()).contains(frame->geometry()))
            << name << " runs out of the workspace: " << frame->geometry().x() << "," << frame->geometry().y() << " "
            << frame->width() << "x" << frame->height() << " in " << Area()->viewport()->width() << "x"
            << Area()->viewport()->height();
        for (QWidget* control : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect place(control->mapTo(frame, QPoint()), control->size());
            EXPECT_TRUE(inside.contains(place)) << name << ": " << control->objectName().toStdString() << " is cut off";
        }
    }
};

// menu is the entry to choose, name finds the window, and caption is the text expected in brackets
// in the main title.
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
        // Taken while maximized and compared again at the end, to show that the trip through the
        // other states did not move the controls.
        const QPoint designed = Find(child.name)->findChildren<QWidget*>().front()->pos();
        ASSERT_TRUE(frame->isMaximized()) << child.name;

        frame->showNormal();
        test::Settle();
        EXPECT_FALSE(frame->isMaximized()) << child.name;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vantrel Game")) << child.name;
        EXPECT_EQ(frame->size(), frame->sizeHint()) << child.name;
        // The cast is null for the help screen, which has no holes. On the board, restoring may
        // move the focus, but no hole may show a frame for it.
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
        // The child's corner meets the workspace's corner, so no border or title bar of the frame
        // takes up room once it is maximized.
        EXPECT_EQ(Find(child.name)->mapTo(Area()->viewport(), QPoint()), QPoint()) << child.name;
        EXPECT_EQ(Find(child.name)->findChildren<QWidget*>().front()->pos(), designed) << child.name;
        frame->close();
        test::Settle();
    }
}

// The program's icon, as the desktop has it at 32 pixels.
QImage OurIcon()
{
    return QImage(QStringLiteral(VANTREL_DATA_DIR "/../desktop/icons/32x32/example.orlwick.Vantrel.png"));
}

void ExpectOurIcon(const QIcon& icon, const char* what)
{
    // An ASSERT leaves just this helper, not the test that called it, so the other windows are
    // still checked.
    ASSERT_FALSE(icon.isNull()) << what;
    // QImage compares formats as well as pixels, so both sides are brought to one format first.
    EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              OurIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << what << " does not carry the program's icon";
}

TEST_F(ChildFrames, EveryWindowAndMessageBoxCarriesTheProgramsIcon)
{
    // Checked first, so that an icon file that cannot be read shows up as that and not as a wrong
    // icon on every window.
    ASSERT_FALSE(OurIcon().isNull());
    // The fixture has built the main window by now, so the icon has to reach a window that already
    // exists.
    AppInfo::Register();
    ExpectOurIcon(form.windowIcon(), "the main window");
    for (const char* menu : {"mnuStart", "mnuHelp", "mnuAbout"}) {
        Choose(menu);
        test::Settle();
        QMdiSubWindow* frame = Area()->activeSubWindow();
        ASSERT_NE(frame, nullptr) << menu;
        ExpectOurIcon(frame->windowIcon(), menu);
    }
    // The box is made but not shown, so nothing waits for an answer. Its title-bar icon and the
    // picture beside its text are separate: the first must be there, the second must not.
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(&form, "Invalid move");
    ExpectOurIcon(box->windowIcon(), "a message box");
    EXPECT_TRUE(box->iconPixmap().isNull()) << "the box itself shows no icon";
}

} // namespace
} // namespace vantrel
