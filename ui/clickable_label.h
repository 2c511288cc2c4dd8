#pragma once

#include <QLabel>

namespace vantrel {

// A label that reports clicks: a press and a release of the left button
// inside it, or Click() called for it (by a key or a screen reader).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void Click() { emit Clicked(); }

signals:
    void Clicked();

protected:
    // Space clicks it, as it presses a button (Return and Enter come as Space,
    // KeyboardCues); says whether the key was Space.
    bool ClickForKey(const QKeyEvent* event);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace vantrel
