#include "ui/controls/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace vantrel {
namespace {

class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const Announcer*>(widget())->Text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
}

void Announcer::Announce(const QString& text)
{
    text_ = text;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(this, text);
    QAccessible::updateAccessibility(&announcement);
#else
    // Shown for a moment, so that the screen reader hears it become showing:
    // hidden again at once, it cannot be shown again with its window.
    show();
    hide();
#endif
    emit Announced(text);
}

QAccessibleInterface* Announcer::MakeAccessible(QObject* object)
{
    return new AccessibleAnnouncer(static_cast<Announcer*>(object));
}

} // namespace vantrel
