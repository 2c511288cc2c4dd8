#include "ui/services/press_rule.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QShortcutEvent>
#include <QStyleHints>

#include <cmath>

namespace vantrel {

// As Qt measures a double click: the time from press to press, and the
// distance along either axis, a touch screen's its own.
bool PressRule::CarriesOnABurst(const QMouseEvent& press)
{
    const Press now{press.timestamp(), press.globalPosition(), press.button()};
    if (now.time == last_.time && now.place == last_.place && now.button == last_.button)
        return lastCarriedOn_;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointingDevice* device = press.pointingDevice();
    const int distance = device && device->type() != QInputDevice::DeviceType::Mouse
                             ? hints->touchDoubleTapDistance()
                             : hints->mouseDoubleClickDistance();
    lastCarriedOn_ = now.button == last_.button && now.time >= last_.time &&
                     now.time - last_.time < quint64(hints->mouseDoubleClickInterval()) &&
                     std::abs(now.place.x() - last_.place.x()) <= distance &&
                     std::abs(now.place.y() - last_.place.y()) <= distance;
    last_ = now;
    return lastCarriedOn_;
}

bool PressRule::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The widgets' presses only: a window's own, before Qt hands it on
        // to the widget under the pointer, would be each press seen twice.
        if (watched->isWidgetType() && CarriesOnABurst(*static_cast<QMouseEvent*>(event)) &&
            qobject_cast<QAbstractButton*>(watched)) {
            // Taken, so that Qt hands it to no widget below the button.
            event->accept();
            return true;
        }
        break;
    case QEvent::Shortcut:
        if (auto* button = qobject_cast<QAbstractButton*>(watched))
            button->setShortcutAutoRepeat(static_cast<QShortcutEvent*>(event)->shortcutId(), false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
