/*
 * Remembers whether a key or a mouse button was pressed last, and marks windows with Qt's keyboard
 * focus attribute to match; the events themselves pass on.
 */
#include "ui/services/keyboard_cues.h"

#include <QEvent>
#include <QWidget>

namespace vantrel {
namespace {

void ShowFocus(QWidget* window)
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focus = window->focusWidget())
        focus->update();
}

} // namespace

bool KeyboardCues::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    // A key that triggers a shortcut arrives as ShortcutOverride with no KeyPress after it.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        keyboard_ = true;
        if (widget)
            ShowFocus(widget->window());
        break;
    case QEvent::MouseButtonPress:
        // This unmarks no window; it only leaves those shown before the next key unmarked.
        keyboard_ = false;
        break;
    case QEvent::Show:
        if (keyboard_ && widget && widget->isWindow())
            ShowFocus(widget);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vantrel
