#pragma once

#include "ui/controls/label_button.h"

class QAccessibleInterface;

namespace vantrel {

// A web link: its address drawn as a label draws its text, in the colours
// and font it is given (pure blue and underlined, where the windows show
// one), as wide as the address. A button to the mouse, the keyboard and a
// screen reader (LabelButton): a click opens it. Once the keyboard is in
// use in its window, a one-pixel frame in the highlight colour around the
// address shows the focus. A screen reader sees a link named by its
// address.
//
// A button and not a label with a link in its text: Qt's label takes the
// first Tab itself and puts the keyboard on its link only at the second, it
// opens the link again on every auto-repeat of Return, and it changes the
// pointer over the link, which the design leaves as it is.
class Link : public LabelButton {
    Q_OBJECT
public:
    explicit Link(QWidget* parent = nullptr);

    // The address, shown as it is: no character of it is a shortcut.
    void SetAddress(const QString& address);
    QString Address() const { return address_; }

    // The focus frame's colour: the system's highlight, readable on the
    // link's ground.
    QColor FrameColour() const;

    QSize sizeHint() const override;

    // What screen readers see of a link: its accessible interface, made by ProgramSetup's factory.
    static QAccessibleInterface* MakeAccessible(QObject* object);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString address_;
};

} // namespace vantrel
