#pragma once

#include "ui/clickable_label.h"

#include <QWidget>

namespace vantrel {

// A web link: a label that the mouse clicks, that Tab reaches (with a frame
// that shows the focus) and that Enter or Space opens as a click does. A
// screen reader sees a link, whose press opens it; the press returns at once
// and the link opens from the event loop.
class LinkLabel : public ClickableLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // The focus frame's colour: the system's highlight, readable on the
    // link's ground.
    QColor FrameColour() const;
    // It has the focus and the keyboard has been used in its window.
    bool ShowsFocusFrame() const { return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vantrel
