#include "ui/accessibility.h"

#include "ui/children.h"
#include "ui/labels.h"
#include "ui/link_label.h"
#include "ui/picture_box.h"
#include "ui/pressable_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMdiSubWindow>

namespace vantrel {
namespace {

// A screen reader hears as showing only what the player can see: a child
// window covered by a maximized one in front of it, and what is in it, is
// not showing. The window's title is its frame's name; the inside of the
// frame is named by it only while it holds the focus itself (the welcome
// screen, which has no control to take it), so that the title is read once.
class ChildAccessible : public QAccessibleWidget {
public:
    ChildAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty() && (role() == QAccessible::Window || widget()->hasFocus()))
            text = widget()->windowTitle();
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QWidget* frame = qobject_cast<const QMdiSubWindow*>(widget()) ? widget() : widget()->parentWidget();
        if (IsCovered(frame))
            state.invisible = true;
        return state;
    }
};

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

} // namespace

QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    // The factory is asked for each class of an object's ancestry, its own
    // first: each of ours answers for its own class only.
    if (className == QLatin1String("QMdiSubWindow"))
        return new ChildAccessible(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String(PictureBox::staticMetaObject.className()))
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    if (className == QLatin1String(LinkLabel::staticMetaObject.className()))
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    if (className == QLatin1String(SeparatorLine::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    if (auto* child = qobject_cast<ChildWindow*>(object);
        child && className == QLatin1String(object->metaObject()->className()))
        return new ChildAccessible(child, QAccessible::Client);
    return nullptr;
}

} // namespace vantrel
