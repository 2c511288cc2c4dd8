#include "ui/picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace vantrel {
namespace {

class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<PictureBox*>(widget())->Click();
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
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Click();
        return;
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

void PictureBox::paintEvent(QPaintEvent* event)
{
    ClickableLabel::paintEvent(event);
    if (!ShowsFocusFrame())
        return;
    // Two pixels wide, just inside the box's own line.
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Highlight);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    painter.fillRect(QRect(inside.topLeft(), QSize(inside.width(), 2)), colour);
    painter.fillRect(QRect(inside.bottomLeft() - QPoint(0, 1), QSize(inside.width(), 2)), colour);
    painter.fillRect(QRect(inside.topLeft(), QSize(2, inside.height())), colour);
    painter.fillRect(QRect(inside.topRight() - QPoint(1, 0), QSize(2, inside.height())), colour);
}

} // namespace vantrel
