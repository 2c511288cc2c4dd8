#pragma once

#include <QAccessibleWidget>
#include <QTimer>

namespace vantrel {

// What a screen reader sees of a control of ours that it can press (a hole,
// a link): the press returns at once, and the control's Click() follows from
// the event loop. The reader waits for the press to return, and a click may
// bring up a message box that waits for the player.
template <class Pressable> class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(Pressable* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        // A control out of sight or disabled (its window covered) is not
        // pressed.
        if (action == pressAction() && widget()->isVisible() && widget()->isEnabled())
            QTimer::singleShot(0, widget(), [control = static_cast<Pressable*>(widget())] { control->Click(); });
    }

protected:
    const Pressable* Control() const { return static_cast<const Pressable*>(widget()); }
};

} // namespace vantrel
