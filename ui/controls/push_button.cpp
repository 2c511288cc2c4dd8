#include "ui/controls/push_button.h"

#include <QApplication>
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

bool PressableNow(const QWidget& control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return control.isVisible() && control.isEnabled() && (!modal || modal == control.window());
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

LabelButton::LabelButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    // Drawn in a label's colours, not a button's.
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(QPalette::Window);
}

// Qt's button takes Space itself, once for a key held down; a held Return
// or Enter clicks once too.
void LabelButton::keyPressEvent(QKeyEvent* event)
{
    if (!PressForEnter(*this, event))
        QAbstractButton::keyPressEvent(event);
}

QAccessible::State AccessibleLabelButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = control()->isDown();
    return state;
}

void AccessibleLabelButton::doAction(const QString& action)
{
    if (action == pressAction() && PressableNow(*control()))
        control()->animateClick();
}

} // namespace vantrel
