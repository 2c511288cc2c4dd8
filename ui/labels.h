#pragma once

#include <QFrame>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vantrel {

// A line drawn across a window to part it (the About box's etched groove):
// a separator to a screen reader, not an unnamed window of its own.
class SeparatorLine : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};

// A label placed at its designed spot; captions wrap inside the box.
QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

} // namespace vantrel
