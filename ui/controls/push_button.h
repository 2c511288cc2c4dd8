#pragma once

#include <QAbstractButton>
#include <QPushButton>

class QKeyEvent;

namespace vantrel {

// Return and Enter press a button of the program as Space does, once for a
// key held down. Qt's buttons take Return only inside a dialog, and there
// click again on every auto-repeat. Says whether the key was one of them.
bool PressForEnter(QAbstractButton& button, const QKeyEvent* key);

// A push button as the program's windows have them: Space, Return and Enter
// press it, once however long the key is held. The arrow keys are not its
// own: Qt's buttons pass the focus along with them, which on the board
// would hand a hole the focus without Tab.
class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vantrel
