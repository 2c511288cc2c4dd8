#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace vantrel::test {

// The widgets that take the focus while it lives, in turn: each is a
// control a screen reader hears the focus land on.
class FocusRecorder {
public:
    FocusRecorder()
    {
        connection_ = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (now)
                focused.emplace_back(now);
        });
    }
    ~FocusRecorder() { QObject::disconnect(connection_); }
    FocusRecorder(const FocusRecorder&) = delete;
    FocusRecorder& operator=(const FocusRecorder&) = delete;

    // Their object names, or their class's where they have none.
    QStringList Names() const
    {
        QStringList names;
        for (const QPointer<QWidget>& widget : focused)
            names << (!widget                          ? QStringLiteral("(gone)")
                      : widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                       : widget->objectName());
        return names;
    }

    std::vector<QPointer<QWidget>> focused;

private:
    QMetaObject::Connection connection_;
};

} // namespace vantrel::test
