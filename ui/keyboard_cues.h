#pragma once

#include <QObject>

namespace vantrel {

// Has every window show the keyboard where it is, as on the platform the
// game was drawn for: once a key is pressed in a window it draws its focus
// frames, a window that opens on a key draws them from the start, and Return
// or Enter press a focused button as Space does. While the mouse plays, the
// frames stay hidden and the windows are drawn as they always were. It tells
// a hole whether the focus it gets came by Tab or an arrow.
//
// An event filter for the whole application; ProgramSetup installs it.
class KeyboardCues : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key was pressed last, not a mouse button.
    bool keyboard_ = false;
    // Tab, Backtab or an arrow is down, or was pressed in this pass of the
    // event loop.
    bool navigating_ = false;
    // Counts presses, so that the end of one pass forgets only its own.
    unsigned presses_ = 0;
};

} // namespace vantrel
