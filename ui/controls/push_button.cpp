#include "ui/controls/push_button.h"

#include <QKeyEvent>

namespace vantrel {

bool PressForEnter(QAbstractButton& button, const QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat())
        button.click();
    return true;
}

void PushButton::keyPressEvent(QKeyEvent* event)
{
    if (PressForEnter(*this, event))
        return;
    switch (event->key()) {
    // With a modifier, Return and Enter are not the button's: Qt's would
    // press it in a dialog whatever the modifier.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}

} // namespace vantrel
