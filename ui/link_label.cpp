#include "ui/link_label.h"

#include "ui/design.h"
#include "ui/pressable_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace vantrel {
namespace {

// A link, named by its address.
class LinkAccessible : public PressableAccessible<LinkLabel> {
public:
    explicit LinkAccessible(LinkLabel* link) : PressableAccessible(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Control()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
};

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()))
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget* parent) : ClickableLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(MakeAccessible);
        return true;
    }();
    (void)installed;
    // A click of the mouse opens the link and leaves the focus where it was;
    // the pointer stays as it is, as the design has it.
    setFocusPolicy(Qt::TabFocus);
}

QColor LinkLabel::FocusFrameColour() const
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

// One pixel wide, around the text.
void LinkLabel::paintEvent(QPaintEvent* event)
{
    ClickableLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(FocusFrameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vantrel
