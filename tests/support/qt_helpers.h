#pragma once

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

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
// deferred deletions and the calls queued behind them, until nothing is left
// to run, however many rounds that takes; a loop still busy after the limit
// fails the test rather than hang it.
inline void Settle(int limitMs = 5000)
{
    QDeadlineTimer deadline(limitMs);
    bool busy = true;
    while (busy && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        busy = QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(busy) << "the event loop was still busy after " << limitMs << " ms";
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
