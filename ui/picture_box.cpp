#include "ui/picture_box.h"

#include "ui/colours.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

#include <vector>

namespace vantrel {

PictureBox::PictureBox(QWidget* parent) : ClickableLabel(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    // The mouse plays as before: a click does not move the focus here.
    setFocusPolicy(Qt::TabFocus);
}

// Keys act only on a hole that shows the focus frame.
void PictureBox::keyPressEvent(QKeyEvent* event)
{
    if (!keyboardFocus_) {
        ClickableLabel::keyPressEvent(event);
        return;
    }
    if (ClickForKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Left:
        emit StepRequested(Step::Left);
        return;
    case Qt::Key_Right:
        emit StepRequested(Step::Right);
        return;
    case Qt::Key_Up:
        emit StepRequested(Step::Up);
        return;
    case Qt::Key_Down:
        emit StepRequested(Step::Down);
        return;
    default:
        ClickableLabel::keyPressEvent(event);
    }
}

// A window that becomes active again gives the focus back as it was, frame
// and all.
void PictureBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        keyboardFocus_ = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && focusByKeys_;
    focusByKeys_ = false;
    ClickableLabel::focusInEvent(event);
    update();
}

// Whether the keys act here is decided as the focus comes back, by how it
// comes: a window made active again gives it back as it was.
void PictureBox::focusOutEvent(QFocusEvent* event)
{
    ClickableLabel::focusOutEvent(event);
    update();
}

void PictureBox::SetChosen(bool chosen)
{
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    update();
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// The picture's ground is the colour at its corner.
QColor PictureBox::FrameColour() const
{
    const QImage picture = pixmap().toImage();
    const QColor ground = picture.isNull() ? palette().color(QPalette::Window) : picture.pixelColor(0, 0);
    return vantrel::MarkColour(QApplication::palette(this).color(QPalette::Highlight), ground);
}

QColor PictureBox::FocusFrameColour() const
{
    // What lies under the frame once the box is drawn without its marks:
    // the picture where it reaches, the box's own ground elsewhere.
    const QImage picture = pixmap().toImage();
    const qreal ratio = picture.isNull() ? 1.0 : pixmap().devicePixelRatio();
    const QSize shown = picture.isNull() ? QSize() : (QSizeF(picture.size()) / ratio).toSize();
    const QRect placed = QStyle::alignedRect(layoutDirection(), alignment(), shown, contentsRect());
    const QRect outer = FocusFrameRect();
    const QRect inner = outer.adjusted(FocusFrameWidth, FocusFrameWidth, -FocusFrameWidth, -FocusFrameWidth);
    std::vector<QColor> under;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y))
                continue;
            const QPoint at = ((QPointF(x, y) - placed.topLeft()) * ratio).toPoint();
            under.push_back(placed.contains(x, y) && picture.valid(at) ? picture.pixelColor(at)
                                                                       : palette().color(QPalette::Window));
        }
    return vantrel::MarkColourOn(QApplication::palette(this).color(QPalette::Highlight), under);
}

namespace {

// A frame of the given width whose outer edge is the rectangle's.
void FillFrame(QPainter& painter, const QRect& outer, int width, const QColor& colour)
{
    painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), width)), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.topLeft(), QSize(width, outer.height())), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), colour);
}

} // namespace

// Both marks lie on the picture, which fills the box inside its own line:
// the chosen hole's three pixels wide at the picture's edge, the focus frame
// two pixels wide within it, so that either shows with the other.
void PictureBox::paintEvent(QPaintEvent* event)
{
    ClickableLabel::paintEvent(event);
    if (!chosen_ && !ShowsFocusFrame())
        return;
    QPainter painter(this);
    if (chosen_)
        FillFrame(painter, rect().adjusted(2, 2, -2, -2), 3, FrameColour());
    if (ShowsFocusFrame())
        FillFrame(painter, FocusFrameRect(), FocusFrameWidth, FocusFrameColour());
}

} // namespace vantrel
