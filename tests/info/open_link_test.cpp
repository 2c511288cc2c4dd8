#include "info/open_link.h"

#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Also listens on the schemes OpenLink must never hand on.
class AnyUrlRecorder : public test::UrlRecorder {
public:
    AnyUrlRecorder()
    {
        for (const char* scheme : {"file", "ftp", "javascript", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~AnyUrlRecorder() override
    {
        for (const char* scheme : {"file", "ftp", "javascript", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
};

TEST(OpenLink, HandsOnWebAddressesExactly)
{
    AnyUrlRecorder urls;
    OpenLink(QStringLiteral("http://www.orlwick.example/vtr/educat.php"));
    OpenLink(QStringLiteral("https://www.orlwick.example"));
    EXPECT_EQ(urls.opened, (QStringList{"http://www.orlwick.example/vtr/educat.php", "https://www.orlwick.example"}));
}

TEST(OpenLink, IgnoresEverythingElse)
{
    AnyUrlRecorder urls;
    for (const char* address : {"file:///etc/passwd", "ftp://www.orlwick.example/", "javascript:alert(1)",
                                "mailto:sales@orlwick.example", "/usr/bin/xterm", "www.orlwick.example", "http://", ""})
        OpenLink(QString::fromLatin1(address));
    EXPECT_TRUE(urls.opened.isEmpty()) << urls.opened.join(' ').toStdString();
}

} // namespace
} // namespace vantrel
