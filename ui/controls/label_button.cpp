#include "ui/controls/label_button.h"

#include "ui/controls/push_button.h"

#include <QApplication>
#include <QKeyEvent>

namespace vantrel {

bool PressableNow(const QWidget& control)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return control.isVisible() && control.isEnabled() && (!modal || modal == control.window());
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
