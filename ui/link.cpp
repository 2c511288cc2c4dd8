#include "ui/link.h"

#include "ui/colours.h"
#include "ui/push_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vantrel {
namespace {

// As a label of one line lays out its text.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop;

// Qt's own face of a button reads as a push button.
class LinkFace : public QAccessibleWidget {
public:
    explicit LinkFace(Link* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return link()->Address();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        state.pressed = link()->isDown();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // Qt's press of a button: it returns at once and the click follows
    // from the event loop. A link out of sight, or behind a message box, is
    // not pressed.
    void doAction(const QString& action) override
    {
        if (action == pressAction() && PressableNow(*link()))
            link()->animateClick();
    }

private:
    Link* link() const { return static_cast<Link*>(widget()); }
};

} // namespace

Link::Link(QWidget* parent) : QAbstractButton(parent)
{
    // A click of the mouse opens the link and leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus); // Drawn in a label's colours, not a button's.
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(QPalette::Window);
}

void Link::SetAddress(const QString& address)
{
    address_ = address;
    updateGeometry();
    update();
}

QSize Link::sizeHint() const { return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), TextFlags, address_).size(); }

QColor Link::FrameColour() const
{
    return MarkColour(QApplication::palette(this).color(QPalette::Highlight), palette().color(QPalette::Window));
}

// The address as a label draws its text; the focus frame one pixel wide
// around it.
void Link::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, rect(), TextFlags | Qt::TextForceLeftToRight, option.palette, isEnabled(), address_,
                          foregroundRole());
    if (!ShowsFocusFrame())
        return;
    painter.setPen(FrameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Link::keyPressEvent(QKeyEvent* event)
{
    if (!PressForEnter(*this, event))
        QAbstractButton::keyPressEvent(event);
}

// The second press of a double click comes as a double click of its own,
// which a link does not take: a double click opens it once. (Qt's widgets
// take it as a second press.)
void Link::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

QAccessibleInterface* Link::AccessibleFace(const QString& className, QObject* object)
{
    if (className == QLatin1String(staticMetaObject.className()))
        return new LinkFace(static_cast<Link*>(object));
    return nullptr;
}

} // namespace vantrel
