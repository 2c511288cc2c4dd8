#include "ui/link_label.h"

#include "ui/colours.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace vantrel {

LinkLabel::LinkLabel(QWidget* parent) : ClickableLabel(parent)
{
    // A click of the mouse opens the link and leaves the focus where it was;
    // the pointer stays as it is, as the design has it.
    setFocusPolicy(Qt::TabFocus);
}

QColor LinkLabel::FrameColour() const
{
    return MarkColour(QApplication::palette(this).color(QPalette::Highlight), palette().color(QPalette::Window));
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (!ClickForKey(event))
        ClickableLabel::keyPressEvent(event);
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    ClickableLabel::focusInEvent(event);
    update();
}

void LinkLabel::focusOutEvent(QFocusEvent* event)
{
    ClickableLabel::focusOutEvent(event);
    update();
}

// One pixel wide, around the text; as for every control, only once the
// keyboard has been used in the window (KeyboardCues), never for a focus the
// window handed it as it opened under the mouse.
void LinkLabel::paintEvent(QPaintEvent* event)
{
    ClickableLabel::paintEvent(event);
    if (!ShowsFocusFrame())
        return;
    QPainter painter(this);
    painter.setPen(FrameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vantrel
