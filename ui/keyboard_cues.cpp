#include "ui/keyboard_cues.h"

#include "ui/clickable_label.h"
#include "ui/picture_box.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace vantrel {
namespace {

// Qt draws a focus frame only in a window where the focus has moved by Tab
// or a shortcut, so a board opened from the menu bar by the keyboard showed
// no sign of its focused Start button.
void ShowFocus(QWidget* window)
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    if (QWidget* focus = window->focusWidget())
        focus->update();
}

// Return and Enter press the focused control as Space does, the one key
// every control of ours takes: a button outside a dialog, which takes Space
// alone, a hole or a link. Each then does what Space does to it (a hole
// acts only once the keyboard brought it the focus). A dialog's buttons
// take Return and Enter themselves, for the focused or the default one.
bool PressAsSpace(QWidget* widget, const QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const auto* button = qobject_cast<QPushButton*>(widget);
    const bool pressable = button ? !button->autoDefault() && !button->isDefault() && button->isEnabled()
                                  : qobject_cast<ClickableLabel*>(widget) != nullptr;
    if (!pressable)
        return false;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
    return true;
}

bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

} // namespace

bool KeyboardCues::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        keyboard_ = true;
        if (widget)
            ShowFocus(widget->window());
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            navigating_ = IsNavigationKey(key->key());
            if (navigating_) {
                // A focus change the key brings comes within this pass of the
                // event loop, or not at all.
                const unsigned press = ++presses_;
                QTimer::singleShot(0, this, [this, press] {
                    if (press == presses_)
                        navigating_ = false;
                });
            }
            if (PressAsSpace(widget, key))
                return true;
        }
        break;
    case QEvent::KeyRelease:
        navigating_ = false;
        break;
    case QEvent::MouseButtonPress:
        keyboard_ = false;
        break;
    case QEvent::FocusIn:
        if (auto* box = qobject_cast<PictureBox*>(watched))
            box->FocusArrivesByKeys(navigating_);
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
