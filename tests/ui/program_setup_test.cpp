#include "ui/services/program_setup.h"

#include "tests/support/button_window.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "ui/basics/fonts.h"
#include "ui/controls/hole.h"
#include "ui/services/program_style.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// What the program installs for the whole process is there while its
// set-up lives, and gone with it: the style, the keyboard cues, the press
// rule, what screen readers see of our widgets, and the design fonts'
// stand-ins.
TEST(ProgramSetup, InstallsEveryPartAndRemovesItAgain)
{
    const QString styleBefore = QApplication::style()->name();
    // Qt's own accessible interface of a hole, a checkable button, toggles it; the
    // program's chooses it.
    const auto selectable = [](Hole& hole) {
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&hole);
        return shown && shown->state().selectable;
    };
    const auto keyMarksTheWindow = [] {
        QWidget window;
        test::ButtonWindow shown(&window);
        QTest::keyClick(shown.button, Qt::Key_F10);
        return window.testAttribute(Qt::WA_KeyboardFocusChange);
    };
    const auto clicksOfADoubleClick = [] {
        QWidget window;
        test::ButtonWindow shown(&window);
        int clicks = 0;
        QObject::connect(shown.button, &QPushButton::clicked, [&clicks] { ++clicks; });
        test::DoubleClick(shown.button);
        return clicks;
    };
    const bool standIn = !QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")) &&
                         QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"));
    {
        ProgramSetup setup;
        auto* style = qobject_cast<ProgramStyle*>(QApplication::style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->baseStyle()->name(), styleBefore);
        EXPECT_TRUE(keyMarksTheWindow());
        EXPECT_EQ(clicksOfADoubleClick(), 1);
        Hole hole;
        EXPECT_TRUE(selectable(hole));
        if (standIn) {
            EXPECT_EQ(QFontInfo(SansSerifFont(8)).family(), QStringLiteral("Liberation Sans"));
        }
    }
    EXPECT_EQ(qobject_cast<ProgramStyle*>(QApplication::style()), nullptr);
    EXPECT_EQ(QApplication::style()->name(), styleBefore);
    EXPECT_FALSE(keyMarksTheWindow()) << "the keyboard cues went with the set-up";
    EXPECT_EQ(clicksOfADoubleClick(), 2) << "the press rule went with it: Qt's button takes a double click as a press";
    Hole later;
    EXPECT_FALSE(selectable(later)) << "the holes' accessibility went with it";
    EXPECT_EQ(SansSerifFont(8).family(), QStringLiteral("MS Sans Serif"));
}

} // namespace
} // namespace vantrel
