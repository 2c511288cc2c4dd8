#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << list.join(QLatin1String(" | ")).toStdString();
}

namespace vantrel::test {

// Runs the application's event loop with first() queued as its first event.
// A loop that is not ended within the limit returns -99.
inline int RunEventLoop(const std::function<void()>& first, int limitMs = 5000)
{
    QTimer::singleShot(0, first);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-99); });
    watchdog.start(limitMs);
    return QApplication::exec();
}

// Runs what the event loop would run between two actions of the player:
// deferred deletions and the calls queued behind them, however slow the
// machine is.
inline void Settle()
{
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The colour in the middle of a picture: red for a peg, dark for a hole.
inline QColor CentreColour(const QPixmap& picture)
{
    const QImage image = picture.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

inline bool IsPegRed(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
inline bool IsHoleDark(const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }

} // namespace vantrel::test
