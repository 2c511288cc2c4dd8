#pragma once

#include "game/triangle.h"
#include "ui/clickable_label.h"

namespace vantrel {

// A framed box that shows a picture and reports clicks. From the keyboard,
// Tab reaches it, Space or Enter clicks it and the arrows ask for a step to
// a neighbour; while the keyboard has brought the focus here a frame in the
// highlight colour shows it. A screen reader sees a button it can press.
class PictureBox : public ClickableLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void Click() { emit Clicked(); }
    bool ShowsFocusFrame() const { return hasFocus() && keyboardFocus_; }

signals:
    void StepRequested(vantrel::Step step);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool keyboardFocus_ = false;
};

} // namespace vantrel
