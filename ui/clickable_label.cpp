/*
 * Turns Space, or a left press remembered in pressed_ until a release inside the label, into
 * Clicked.
 */
#include "ui/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vantrel {

bool ClickableLabel::ClickForKey(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space)
        return false;
    Click();
    return true;
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // A second button pressed meanwhile resets this, so the left release then clicks nothing.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Emitted last, so no member is touched after a slot has run.
    if (click)
        emit Clicked();
}

} // namespace vantrel
