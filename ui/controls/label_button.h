#pragma once

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace vantrel {

// Whether a screen reader's press may act on the control now: it can be
// seen, and no modal window keeps it from input, as Qt keeps the mouse and
// the keyboard from it.
bool PressableNow(const QWidget& control);

// A control drawn as a label draws (a hole, a link), and a button to the
// mouse, the keyboard and a screen reader: a click, Space or Enter, or a
// screen reader's press clicks it, once for a key held down (and, by the
// program's PressRule, for a burst of clicks). Tab reaches it; a click
// leaves the focus where it was.
class LabelButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit LabelButton(QWidget* parent = nullptr);

    // Qt's own cue: a control shows its focus once the keyboard has moved
    // it in the window.
    bool ShowsFocusFrame() const { return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// What a screen reader sees of a LabelButton: a control of the given role,
// pressed while it is held down, whose one action is Qt's press. The press
// returns at once and the click follows from the event loop, as a click may
// bring up a message box that waits for the player; a control out of sight,
// or behind a message box, is not pressed.
class AccessibleLabelButton : public QAccessibleWidget {
public:
    AccessibleLabelButton(LabelButton* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QAccessible::State state() const override;
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;

protected:
    LabelButton* control() const { return static_cast<LabelButton*>(widget()); }
};

} // namespace vantrel
