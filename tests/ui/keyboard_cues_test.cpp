#include "ui/services/keyboard_cues.h"

#include "tests/support/button_window.h"
#include "tests/support/qt_helpers.h"
#include "ui/services/program_setup.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

// A window shows where the focus is once a key has been pressed in it, and
// from the start when it opens on a key; while the mouse plays it shows
// nothing, as before.
TEST(KeyboardCues, AWindowShowsItsFocusForTheKeyboardAndNotForTheMouse)
{
    ProgramSetup setup;
    struct Case {
        const char* last;
        bool key;
        bool mouseAfter;
        bool framed;
    };
    const Case cases[] = {
        {"the mouse", false, false, false},
        {"a key", true, false, true},
        {"a key, then the mouse", true, true, false},
    };
    for (const Case& c : cases) {
        QWidget first;
        test::ButtonWindow before(&first);
        QTest::mouseClick(&first, Qt::LeftButton, {}, {5, 5});
        if (c.key)
            QTest::keyClick(before.button, Qt::Key_F10);
        EXPECT_EQ(first.testAttribute(Qt::WA_KeyboardFocusChange), c.key) << c.last << ": the window the key was in";
        if (c.mouseAfter)
            QTest::mouseClick(&first, Qt::LeftButton, {}, {5, 5});

        QWidget second;
        test::ButtonWindow opened(&second);
        EXPECT_EQ(second.testAttribute(Qt::WA_KeyboardFocusChange), c.framed) << c.last;
        // What the player sees: the focused button drawn otherwise than
        // one without the focus.
        QPushButton plain(QStringLiteral("Start"), &second);
        plain.setGeometry(opened.button->geometry());
        plain.setFocusPolicy(Qt::NoFocus);
        plain.show();
        EXPECT_EQ(opened.button->grab().toImage() != plain.grab().toImage(), c.framed) << c.last;
    }
}

} // namespace
} // namespace vantrel
