#include "ui/controls/link.h"

#include "ui/basics/colours.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace vantrel {
namespace {

// As a label of one line lays out its text.
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop;

// Qt's own accessible interface of a button reads as a push button.
class AccessibleLink : public AccessibleLabelButton {
public:
    explicit AccessibleLink(Link* link) : AccessibleLabelButton(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const Link*>(control())->Address();
        return AccessibleLabelButton::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = AccessibleLabelButton::state();
        state.linked = true;
        return state;
    }
};

} // namespace

Link::Link(QWidget* parent) : LabelButton(parent) {}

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

QAccessibleInterface* Link::MakeAccessible(QObject* object) { return new AccessibleLink(static_cast<Link*>(object)); }

} // namespace vantrel
