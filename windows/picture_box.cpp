#include "picture_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace vantrel {
namespace {

class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<PictureBox*>(widget())->click();
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    return nullptr;
}

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : ClickableLabel(parent)
{
    InstallAccessibleFactory();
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
        click();
        return;
    case Qt::Key_Left:
        emit stepRequested(Step::Left);
        return;
    case Qt::Key_Right:
        emit stepRequested(Step::Right);
        return;
    case Qt::Key_Up:
        emit stepRequested(Step::Up);
        return;
    case Qt::Key_Down:
        emit stepRequested(Step::Down);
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
        keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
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
