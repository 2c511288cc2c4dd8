#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vantrel {

// Window layouts are drawn in twips; 15 twips make one logical pixel, and
// Qt scales logical pixels for high-DPI screens itself.
inline constexpr int TwipsPerPixel = 15;

int Pixels(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// A font of the designed family and size. Where that family is not
// installed, the style hint makes the font system take the nearest sans or
// serif face at the same size.
QFont DesignFont(const QString& family, qreal points, bool bold = false, bool italic = false);
QFont SansSerifFont(qreal points, bool bold = false, bool italic = false);
QFont TimesFont(qreal points, bool bold = false, bool italic = false);

// A label placed at its designed spot; captions wrap inside the box.
QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

// Paints the widget's own background in the given colour.
void FillBackground(QWidget* widget, const QColor& colour);

} // namespace vantrel
