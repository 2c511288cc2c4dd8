#pragma once

#include "game/triangle.h"
#include "ui/clickable_label.h"

namespace vantrel {

// A framed box that shows a picture and reports clicks. From the keyboard,
// Tab reaches it, Space or Enter clicks it and the arrows ask for a step to
// a neighbour; while the keyboard has brought the focus here a frame in the
// highlight colour shows it. A hole chosen as the first of a move shows a
// broader frame, and a screen reader hears it as selected. A screen reader
// sees a button it can press; the press returns at once and the click
// follows from the event loop.
class PictureBox : public ClickableLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    bool ShowsFocusFrame() const { return hasFocus() && keyboardFocus_; }
    // Qt gives the focus "for Tab" on its own too, to the next control when
    // the one holding it is hidden (as a window is restored); only focus that
    // comes while the player presses Tab or an arrow is the keyboard's. The
    // keyboard watcher (KeyboardCues) tells the box so as the focus arrives.
    void FocusArrivesByKeys(bool byKeys) { focusByKeys_ = byKeys; }

    void SetChosen(bool chosen);
    bool IsChosen() const { return chosen_; }
    // The colour of the chosen hole's frame: the system's highlight, kept
    // readable on the ground of the picture it shows, where that frame lies.
    QColor FrameColour() const;
    // The colour of the focus frame: the highlight, kept readable on the
    // pixels it is drawn over, which lie on the picture's disc as much as on
    // its ground.
    QColor FocusFrameColour() const;
    // Where the focus frame is drawn: two pixels wide, seven inside the box.
    QRect FocusFrameRect() const { return rect().adjusted(7, 7, -7, -7); }
    static constexpr int FocusFrameWidth = 2;

signals:
    void StepRequested(vantrel::Step step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool keyboardFocus_ = false;
    bool focusByKeys_ = false;
    bool chosen_ = false;
};

} // namespace vantrel
