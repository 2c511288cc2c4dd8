#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <utility>

// Input as the window system hands it to the program, through Qt's window
// system interface (QtTest's own way in): Qt's shortcut map, its double
// clicks and its modal blocking meet it as they meet a real key or click.
// Apart from the other helpers, as the Windows build of the widget tests has
// no test library.
namespace vantrel::test {

// A key held down as the window system delivers it, to the window of the
// widget, which has the focus: its modifiers pressed first, the press, then
// a release and a press marked as auto-repeats for each repeat, then the
// release and the modifiers'. Qt's shortcut map sees each press first, as it
// sees a real key's. Between repeats, what the test asks for runs (waiting
// for what a press began to end, as a real key's repeats come some 30 ms
// apart). It stops where the window is gone (a box the key closed).
inline void HoldKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats,
                    const std::function<void()>& betweenRepeats = {})
{
    EXPECT_EQ(QApplication::focusWidget(), widget) << "the key goes where the focus is";
    const QPointer<QWindow> window = widget->window()->windowHandle();
    if (!window) {
        ADD_FAILURE() << "the widget's window is not shown";
        return;
    }
    const QString text = key == Qt::Key_Space                            ? QStringLiteral(" ")
                         : key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                         : key >= Qt::Key_A && key <= Qt::Key_Z          ? QString(QChar(u'a' + (key - Qt::Key_A)))
                                                                         : QString();
    const std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                                     {Qt::ControlModifier, Qt::Key_Control},
                                                                     {Qt::AltModifier, Qt::Key_Alt},
                                                                     {Qt::MetaModifier, Qt::Key_Meta}};
    const auto send = [&window](QEvent::Type type, Qt::Key code, Qt::KeyboardModifiers held, const QString& typed,
                                bool repeat) {
        if (window)
            qt_handleKeyEvent(window, type, code, held, typed, repeat);
    };
    Qt::KeyboardModifiers down;
    for (const auto& [modifier, code] : modifierKeys)
        if (modifiers & modifier) {
            send(QEvent::KeyPress, code, down, QString(), false);
            down |= modifier;
        }
    send(QEvent::KeyPress, key, modifiers, text, false);
    for (int k = 0; k < repeats && window; ++k) {
        if (betweenRepeats)
            betweenRepeats();
        send(QEvent::KeyRelease, key, modifiers, text, true);
        send(QEvent::KeyPress, key, modifiers, text, true);
    }
    send(QEvent::KeyRelease, key, modifiers, text, false);
    for (auto it = std::rbegin(modifierKeys); it != std::rend(modifierKeys); ++it)
        if (modifiers & it->first) {
            send(QEvent::KeyRelease, it->second, down, QString(), false);
            down &= ~it->first;
        }
}

// Clicks of the left button as the window system delivers them, one at
// each spot of the screen in turn: each press and release to the window
// under its spot (a box a click closed is no longer there), the presses
// apart by the given time on a clock of their own, so that Qt makes a
// second press on one spot a double click and a third a plain press again.
// The clock starts and ends well past the double-click time of QTest's own
// clicks before and after.
inline void ClicksAt(const QList<QPoint>& spots, int apartMs = 120)
{
    constexpr int Clear = 5000;
    int time = QTest::lastMouseTimestamp + Clear;
    for (const QPoint& spot : spots) {
        qt_handleMouseEvent(nullptr, spot, spot, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, time);
        qt_handleMouseEvent(nullptr, spot, spot, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                            Qt::NoModifier, time + 20);
        time += apartMs;
    }
    QTest::lastMouseTimestamp = time + Clear;
}

// Clicks in one spot of a widget, its middle unless given.
inline void Clicks(QWidget* widget, int clicks, int apartMs = 120, std::optional<QPoint> at = {})
{
    ClicksAt(QList<QPoint>(clicks, widget->mapToGlobal(at.value_or(widget->rect().center()))), apartMs);
}

// A double click in the middle of a widget as the window system delivers
// it: a press and a release, then a double click in place of the second
// press, and its release.
inline void DoubleClick(QWidget* widget) { Clicks(widget, 2); }

} // namespace vantrel::test
