#pragma once

#include <QLabel>

namespace vantrel {

// A framed box that shows a picture and reports clicks: a press and a
// release of the left button inside it.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace vantrel
