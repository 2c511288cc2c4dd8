#include "ui/controls/push_button.h"

#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "ui/services/program_setup.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vantrel {
namespace {

// Space, Return and Enter press a button of the program, outside a dialog
// and in one, once however long the key is held; other keys and the arrows
// do not, and the arrows leave the focus where it is.
TEST(PushButton, SpaceReturnAndEnterPressItOnce)
{
    ProgramSetup setup;
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier, 1},     {"Return", Qt::Key_Return, Qt::NoModifier, 1},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, 1}, {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 0},   {"Down", Qt::Key_Down, Qt::NoModifier, 0},
        {"Right", Qt::Key_Right, Qt::NoModifier, 0},
    };
    for (const bool inDialog : {false, true}) {
        for (const Case& c : cases) {
            std::unique_ptr<QWidget> window = inDialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
            window->resize(200, 100);
            auto* button = new PushButton(QStringLiteral("Start"), window.get());
            button->setGeometry(40, 30, 100, 33);
            auto* other = new PushButton(QStringLiteral("Cancel Move"), window.get());
            other->setGeometry(40, 60, 100, 33);
            button->setFocus();
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
            int clicks = 0;
            QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
            test::HoldKey(button, c.key, c.modifiers, 10);
            EXPECT_EQ(clicks, c.clicks) << c.name << (inDialog ? " in a dialog" : "");
            if (c.key == Qt::Key_Down || c.key == Qt::Key_Right) {
                EXPECT_EQ(QApplication::focusWidget(), button) << c.name << (inDialog ? " in a dialog" : "");
            }
        }
    }
}

} // namespace
} // namespace vantrel
