#include "ui/controls/hole.h"

#include "ui/basics/colours.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <map>

namespace vantrel {
namespace {

// Qt's own accessible interface of a checkable button has no selection, and its press
// toggles; a hole is chosen, not toggled, and the game decides what it
// holds.
class AccessibleHole : public AccessibleLabelButton {
public:
    explicit AccessibleHole(Hole* hole) : AccessibleLabelButton(hole, QAccessible::CheckBox) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = AccessibleLabelButton::state();
        const auto* hole = static_cast<const Hole*>(control());
        state.checkable = true;
        state.checked = hole->HoldsPeg();
        state.selectable = true;
        state.selected = hole->IsChosen();
        return state;
    }
};

} // namespace

Hole::Hole(QWidget* parent) : LabelButton(parent)
{
    setCheckable(true);
    setChecked(true);
}

QSize Hole::sizeHint() const
{
    return picture_.isNull() ? QSize(2, 2) : picture_.deviceIndependentSize().toSize() + QSize(2, 2);
}

void Hole::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void Hole::SetHoldsPeg(bool peg)
{
    setChecked(peg);
    Describe();
}

// What a screen reader says of the hole as the focus comes to it, after its
// name and state: what it holds, and that it is chosen. Told as it changes,
// as a screen reader keeps what it was told (Orca 48 says the new words of
// the hole that has the focus, beside its state and the board's
// announcement).
void Hole::Describe()
{
    QString contents = HoldsPeg() ? QStringLiteral("peg") : QStringLiteral("empty");
    if (chosen_)
        contents += QStringLiteral(", chosen");
    if (accessibleDescription() != contents)
        setAccessibleDescription(contents);
}

// A screen reader hears of a selection through Qt's selection events; the
// change of state goes with them for the platforms that read that.
void Hole::SetChosen(bool chosen)
{
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    update();
    Describe();
    QAccessibleEvent selection(this, chosen ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
    QAccessible::updateAccessibility(&selection);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent state(this, changed);
    QAccessible::updateAccessibility(&state);
}

// Inside the box's one-pixel line, in the middle, as a label places it.
QRect Hole::PictureRect() const
{
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (picture_.isNull())
        return {};
    return QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, picture_.deviceIndependentSize().toSize(), inside);
}

QColor Hole::ColourUnder(const QPoint& at) const { return ColourUnder(picture_.toImage(), PictureRect(), at); }

QColor Hole::ColourUnder(const QImage& picture, const QRect& placed, const QPoint& at) const
{
    if (placed.contains(at)) {
        const QPoint pixel = ((QPointF(at - placed.topLeft())) * picture_.devicePixelRatio()).toPoint();
        if (picture.valid(pixel))
            return picture.pixelColor(pixel);
    }
    return palette().color(QPalette::Window);
}

// The picture's ground is the colour at its corner.
QColor Hole::FrameColour() const
{
    const QImage picture = picture_.toImage();
    const QColor ground = picture.isNull() ? palette().color(QPalette::Window) : picture.pixelColor(0, 0);
    return MarkColour(QApplication::palette(this).color(QPalette::Highlight), ground);
}

QColor Hole::FocusFrameColour(const QColor& under) const
{
    return MarkColour(QApplication::palette(this).color(QPalette::Highlight), under);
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

// The box as a framed label draws it: a one-pixel line in the text colour
// and the picture in the middle. Both marks lie on the picture: the chosen
// hole's three pixels wide at the picture's edge, the focus frame two
// pixels wide within it, so that either shows with the other. The focus
// frame stands out from every pixel it covers, on the disc as on its
// ground: each of its pixels is the highlight, or a shade of it that stands
// out from the pixel below.
void Hole::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.frameShape = QFrame::Box;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);
    if (!picture_.isNull()) {
        const qreal ratio = devicePixelRatio();
        QPixmap shown = picture_;
        if (ratio != picture_.devicePixelRatio()) {
            shown =
                QPixmap::fromImage(picture_.toImage().scaled(picture_.size() * (ratio / picture_.devicePixelRatio()),
                                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            shown.setDevicePixelRatio(ratio);
        }
        style()->drawItemPixmap(&painter, rect().adjusted(1, 1, -1, -1), Qt::AlignCenter, shown);
    }
    if (chosen_)
        FillFrame(painter, rect().adjusted(2, 2, -2, -2), 3, FrameColour());
    if (!ShowsFocusFrame())
        return;
    const QRect outer = FocusFrameRect();
    const QRect inner = outer.adjusted(FocusFrameWidth, FocusFrameWidth, -FocusFrameWidth, -FocusFrameWidth);
    const QImage picture = picture_.toImage();
    const QRect placed = PictureRect();
    std::map<QRgb, QColor> shades;
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (inner.contains(x, y))
                continue;
            const QColor under = ColourUnder(picture, placed, {x, y});
            auto shade = shades.find(under.rgb());
            if (shade == shades.end())
                shade = shades.emplace(under.rgb(), FocusFrameColour(under)).first;
            painter.fillRect(x, y, 1, 1, shade->second);
        }
}

// The arrows step to a neighbour.
void Hole::keyPressEvent(QKeyEvent* event)
{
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
        LabelButton::keyPressEvent(event);
    }
}

QAccessibleInterface* Hole::MakeAccessible(QObject* object) { return new AccessibleHole(static_cast<Hole*>(object)); }

} // namespace vantrel
