#pragma once

#include "game/triangle.h"
#include "ui/controls/label_button.h"

#include <QPixmap>

class QAccessibleInterface;

namespace vantrel {

// A hole of the board: a framed box that shows its picture, and a button
// to the mouse, the keyboard and a screen reader alike (LabelButton). The
// arrows ask for a step to a neighbour; once the keyboard is in use in its
// window, a frame in the highlight colour shows the focus. The hole chosen
// as the first of a move shows a broader frame.
//
// A screen reader hears a check box named "Hole 7": checked while it holds
// a peg, described as "peg" or "empty", and selected while it is chosen,
// which its description says too ("peg, chosen"): a screen reader reads a
// check box's description as the focus comes to it, but not its selection.
// A check box, because the checked state is the one that Qt tells screen
// readers of as it changes on every system, so that a peg removed or jumped
// into is heard on the hole that has the focus.
class Hole : public LabelButton {
    Q_OBJECT
public:
    explicit Hole(QWidget* parent = nullptr);

    void SetPicture(const QPixmap& picture);
    const QPixmap& Picture() const { return picture_; }

    // What the hole holds, for screen readers.
    void SetHoldsPeg(bool peg);
    bool HoldsPeg() const { return isChecked(); }

    void SetChosen(bool chosen);
    bool IsChosen() const { return chosen_; }

    // The colour of the chosen hole's frame: the system's highlight, kept
    // readable on the ground of the picture it shows, where that frame lies.
    QColor FrameColour() const;
    // The colour the focus frame has where it is drawn over a pixel of the
    // picture: the highlight, darker or lighter where it would not stand out
    // from that pixel.
    QColor FocusFrameColour(const QColor& under) const;
    // Where the focus frame is drawn: two pixels wide, seven inside the box.
    QRect FocusFrameRect() const { return rect().adjusted(7, 7, -7, -7); }
    static constexpr int FocusFrameWidth = 2;
    // The picture's pixel under a point of the box, or the box's own ground
    // where the picture does not reach.
    QColor ColourUnder(const QPoint& at) const;

    QSize sizeHint() const override;

    // What screen readers see of a hole: its accessible interface, made by ProgramSetup's factory.
    static QAccessibleInterface* MakeAccessible(QObject* object);

signals:
    void StepRequested(vantrel::Step step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The game decides what the hole holds: a click does not toggle it.
    void nextCheckState() override {}

private:
    void Describe();
    QRect PictureRect() const;
    // ColourUnder, with the picture's pixels and place at hand.
    QColor ColourUnder(const QImage& picture, const QRect& placed, const QPoint& at) const;

    QPixmap picture_;
    bool chosen_ = false;
};

} // namespace vantrel
