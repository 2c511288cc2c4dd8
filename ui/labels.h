#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vantrel {

// A label placed at its designed spot; captions wrap inside the box.
QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

} // namespace vantrel
