#pragma once

#include <QObject>
#include <QPointF>

class QMouseEvent;

namespace vantrel {

// One press is one action, on every button of the program (a push button, a
// hole, a link): the presses of one burst on one spot, and an access key held
// down, press it once.
//   - A burst is what Qt takes for a double click, carried on: each press
//     within the double-click time of the one before, no further from it
//     than the double-click distance, with the same mouse button. Qt makes
//     the second press a double click, which its buttons take as a press,
//     and the third a plain press again; neither reaches a button here. A
//     burst is one however many windows it crosses: the press that closes a
//     message box is the burst's one action, and its next presses do not
//     reach the control the box uncovers.
//   - An access key's shortcut (Alt+S) repeats with the key, where Qt's
//     shortcut map is not told otherwise, and a held key started the system
//     information tool again at each repeat. Told at its first press, the
//     map takes the repeats and passes none on.
// A double click anywhere else (a child window's title bar) is Qt's as ever.
//
// An event filter for the whole application; ProgramSetup installs it.
class PressRule : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press carries on the burst of the presses before it, noted
    // as the last of them. Qt hands a press that no widget takes to the
    // widget's parent, and each of them to the filter: a press seen again
    // keeps the answer it had.
    bool CarriesOnABurst(const QMouseEvent& press);

    struct Press {
        quint64 time = 0;
        QPointF place;
        Qt::MouseButton button = Qt::NoButton;
    };
    Press last_;
    bool lastCarriedOn_ = false;
};

} // namespace vantrel
