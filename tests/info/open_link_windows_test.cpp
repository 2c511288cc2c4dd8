// Run under Wine, beside the installed program: Wine's shell hands a web
// address to the desktop's opener, and a stand-in for it writes down what it
// was given, in the file VANTREL_OPENED_RECORD names.

#include "info/open_link.h"
#include "tests/support/qt_helpers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstdlib>

namespace vantrel {
namespace {

QString Opened(const QString& record)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        QFile file(record);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll().trimmed();
            if (!text.isEmpty())
                return QString::fromUtf8(text);
        }
        QThread::msleep(100);
    }
    return {};
}

TEST(OpenLinkOnWindows, AnAddressOutsideTheCodePageReachesTheShellWhole)
{
    const char* record = std::getenv("VANTREL_OPENED_RECORD");
    ASSERT_NE(record, nullptr) << "VANTREL_OPENED_RECORD names no file for the opener's stand-in";
    const QString address = QString::fromUtf8("http://www.orlwick.example/spiele/Syst\u00e8me-\u5de5\u5177");
    ASSERT_TRUE(IsWebAddress(address));
    OpenLink(address);
    const QString opened = Opened(QString::fromLocal8Bit(record));
    // The opener may be handed the address as it is or percent-encoded; either
    // way it is the same address, every character of it.
    EXPECT_EQ(QUrl(opened, QUrl::StrictMode).toDisplayString(), QUrl(address, QUrl::StrictMode).toDisplayString());
}

} // namespace
} // namespace vantrel
