#include "ui/services/press_rule.h"

#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "ui/controls/hole.h"
#include "ui/controls/link.h"
#include "ui/controls/push_button.h"
#include "ui/services/program_setup.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vantrel {
namespace {

// One press is one action: the presses of a burst on one spot, each
// within the double-click time and distance of the one before, press a push
// button, a hole and a link once, however many there are; presses further
// apart in time or place press it each time. A double click on a widget that
// is not a button is its own, as Qt has it (a child window's title bar
// maximizes it).
TEST(PressRule, ABurstOfPressesOnOneSpotPressesEveryButtonOnce)
{
    ProgramSetup setup;
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    struct Burst {
        const char* name;
        QList<QPoint> offsets;
        int apartMs;
        int clicks;
    };
    const Burst bursts[] = {
        {"a click", {{0, 0}}, 120, 1},
        {"a double click", {{0, 0}, {0, 0}}, 120, 1},
        {"a triple click", {{0, 0}, {0, 0}, {0, 0}}, 120, 1},
        {"six presses", QList<QPoint>(6, QPoint()), 120, 1},
        {"a double click that moved within the double-click distance", {{0, 0}, {distance, -distance}}, 120, 1},
        {"two clicks further apart than the double-click time", {{0, 0}, {0, 0}}, interval + 50, 2},
        {"two quick clicks further apart than the double-click distance", {{0, 0}, {distance + 4, 0}}, 120, 2},
        {"three quick clicks, the third away from the second", {{0, 0}, {0, 0}, {0, distance + 4}}, 120, 2},
    };
    struct Kind {
        const char* name;
        std::function<QAbstractButton*(QWidget*)> make;
    };
    const Kind kinds[] = {
        {"a push button", [](QWidget* window) { return new PushButton(QStringLiteral("Start"), window); }},
        {"a hole", [](QWidget* window) { return new Hole(window); }},
        {"a link",
         [](QWidget* window) {
             auto* link = new Link(window);
             link->SetAddress(QStringLiteral("http://www.orlwick.example"));
             return link;
         }},
    };
    for (const Kind& kind : kinds) {
        QWidget window;
        window.resize(300, 200);
        QAbstractButton* control = kind.make(&window);
        control->setGeometry(40, 30, 120, 44);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        int clicks = 0;
        QObject::connect(control, &QAbstractButton::clicked, [&clicks] { ++clicks; });
        for (const Burst& burst : bursts) {
            clicks = 0;
            QList<QPoint> spots;
            for (const QPoint& offset : burst.offsets)
                spots << control->mapToGlobal(control->rect().center() + offset);
            test::ClicksAt(spots, burst.apartMs);
            EXPECT_EQ(clicks, burst.clicks) << kind.name << ", " << burst.name;
        }
    }

    class Counter : public QWidget {
    public:
        int doubleClicks = 0;

    protected:
        void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    } plain;
    plain.resize(200, 100);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    test::DoubleClick(&plain);
    EXPECT_EQ(plain.doubleClicks, 1) << "a double click on a widget not a button is the widget's";
}

} // namespace
} // namespace vantrel
