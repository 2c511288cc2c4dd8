#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace vantrel {

// Colours. The design fixes a few (the welcome screen's light cyan, the help
// page's white, the About box's black texts) and takes the rest from the
// system's colour scheme. Under the schemes the design was drawn for, the two
// contrast; under a dark or a high-contrast scheme a fixed colour can meet a
// system one it cannot be read on. Wherever they meet as text and ground,
// KeepReadable checks their contrast and, where it falls short, the system's
// colour gives way to the one the design shows there under the default
// scheme (black text on the light cyan): one rule, for every text of every
// window.

// The WCAG 2 contrast ratio of two colours: 1 for the same, 21 for black on
// white.
double ContrastRatio(const QColor& a, const QColor& b);
inline constexpr double TextContrast = 4.5;
// A link's underline, a focus frame, the chosen peg's mark.
inline constexpr double MarkContrast = 3.0;

// The system's colour while it contrasts with the fixed one by at least
// ratio, else designDefault.
QColor Readable(const QColor& system, const QColor& fixed, const QColor& designDefault, double ratio);

// A mark in the system's highlight colour over a fixed ground (a hole's
// picture): the highlight itself where it contrasts with the ground by
// MarkContrast, else the highlight made darker, or lighter, until it does.
QColor MarkColour(const QColor& highlight, const QColor& ground);

// The colour the design shows for a role under the default scheme, the
// light one the windows were drawn under: fixed colours, whatever the style
// or the desktop's scheme of the moment.
QColor DesignDefault(QPalette::ColorRole role);
// Those colours in every role.
QPalette DesignPalette();

// A fixed ground: paints the widget's own background in the colour.
void FillBackground(QWidget* widget, const QColor& colour);
// A fixed colour for the label's text.
void SetTextColour(QWidget* label, const QColor& colour);
// A ground of the system's scheme, in one of its roles other than the
// window's own: the widget paints it itself.
void FillSystemBackground(QWidget* widget, QPalette::ColorRole role);

// Gives every label under window its colours again from the system's scheme
// of the moment and the fixed colours, by the rule above. Windows call it
// once they are filled, and again whenever the system's scheme changes.
void KeepReadable(QWidget* window);

} // namespace vantrel
