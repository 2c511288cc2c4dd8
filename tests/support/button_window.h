/*
 * Prepares a caller's widget for tests of a button: fixed geometry, then focus, then a wait until
 * the window is active.
 */
#pragma once

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace vantrel::test {

// A window with one focused button, shown and active.
struct ButtonWindow {
    explicit ButtonWindow(QWidget* window) : window(window), button(new QPushButton(QStringLiteral("Start"), window))
    {
        window->resize(200, 100);
        button->setGeometry(40, 30, 100, 33);
        button->setFocus();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Not deleted here; the button goes with it as its child.
    QWidget* window;
    QPushButton* button;
};

} // namespace vantrel::test
