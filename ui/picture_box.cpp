#include "ui/picture_box.h"

#include "ui/design.h"
#include "ui/pressable_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace vantrel {
namespace {

// A button that holds a peg or not, and is selected while it is the first
// hole of a move.
class PictureBoxAccessible : public PressableAccessible<PictureBox> {
public:
    explicit PictureBoxAccessible(PictureBox* box) : PressableAccessible(box, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = Control()->IsChosen();
        return state;
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    return nullptr;
}

// Qt gives the focus "for Tab" on its own too, to the next control when the
// one holding it is hidden (as a window is restored); only focus that comes
// while the player presses Tab or an arrow is the keyboard's.
class NavigationKeys : public QObject {
public:
    using QObject::QObject;
    static bool Pressed() { return pressed_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            pressed_ = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right ||
                       key == Qt::Key_Up || key == Qt::Key_Down;
            if (pressed_)
                QTimer::singleShot(0, [] { pressed_ = false; });
        } else if (event->type() == QEvent::KeyRelease) {
            pressed_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static inline bool pressed_ = false;
};

void InstallOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        QCoreApplication* application = QCoreApplication::instance();
        application->installEventFilter(new NavigationKeys(application));
        return true;
    }();
    (void)installed;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : ClickableLabel(parent)
{
    InstallOnce();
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
        keyboardFocus_ =
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && NavigationKeys::Pressed();
    ClickableLabel::focusInEvent(event);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        keyboardFocus_ = false;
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
QColor PictureBox::MarkColour() const
{
    const QImage picture = pixmap().toImage();
    const QColor ground = picture.isNull() ? palette().color(QPalette::Window) : picture.pixelColor(0, 0);
    return vantrel::MarkColour(QApplication::palette(this).color(QPalette::Highlight), ground);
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
    const QColor colour = MarkColour();
    if (chosen_)
        FillFrame(painter, rect().adjusted(2, 2, -2, -2), 3, colour);
    if (ShowsFocusFrame())
        FillFrame(painter, rect().adjusted(7, 7, -7, -7), 2, colour);
}

} // namespace vantrel
