#pragma once

#include "ui/services/legibility.h"

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace vantrel {

// The platform's style (or the one the player asked for), with what the
// program's windows need of it, each beside its code in program_style.cpp:
//   - Alt alone puts the keyboard on the menu bar, its item drawn pressed
//     (styleHint, drawControl);
//   - a title bar, a maximized child's buttons, a scroll bar's thumb and a
//     button read under every scheme (drawComplexControl, drawPrimitive, by
//     what Legibility measures);
//   - the icons Qt's widgets ask for as they are made are made when drawn,
//     and a title bar's are handed out again (standardIcon);
//   - a caption keeps its own direction under a layout from right to left
//     (drawItemText).
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    Legibility legibility_;
    mutable QHash<int, QIcon> titleBarIcons_;
};

} // namespace vantrel
