#pragma once

#include <QString>
#include <QWidget>

class QAccessibleInterface;

namespace vantrel {

// What a screen reader says of a change away from the focus, wherever the
// focus is: what a move did and the score. Nothing of it is drawn.
//
// Qt 6.8 and later tell screen readers an announcement of their own
// (QAccessibleAnnouncementEvent). Qt 6.4 has none; there the announcer is a
// notification that shows anew with each text: Orca speaks a notification
// as it becomes showing, its text with it, while the focus stays where it
// was.
class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void Announce(const QString& text);
    // The last text announced, as a screen reader reads it off the
    // notification.
    QString Text() const { return text_; }

    // What screen readers see of it: its accessible interface, made by ProgramSetup's factory.
    static QAccessibleInterface* MakeAccessible(QObject* object);

signals:
    void Announced(const QString& text);

private:
    QString text_;
};

} // namespace vantrel
