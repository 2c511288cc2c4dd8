#pragma once

#include <QObject>

namespace vantrel {

// Has every window show the keyboard where it is, as on the platform the
// game was drawn for: once a key is pressed in a window it draws its focus
// frames, and a window that opens on a key draws them from the start. Qt
// draws them only in a window where the focus has moved by Tab or a
// shortcut, so a board opened from the menu bar by the keyboard showed no
// sign of its focused Start button. While the mouse plays, the frames stay
// hidden and the windows are drawn as they always were.
//
// An event filter for the whole application; ProgramSetup installs it.
class KeyboardCues : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key was pressed last, not a mouse button.
    bool keyboard_ = false;
};

} // namespace vantrel
