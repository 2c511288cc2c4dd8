#pragma once

#include "info/frmabout.h"
#include "info/frmhelp1.h"
#include "info/information_forms.h"
#include "info/sysinfo.h"
#include "tests/support/board_fixture.h"
#include "ui/frmgameboard.h"
#include "ui/frmwelcome.h"
#include "ui/mdiform1.h"

#include <QDesktopServices>
#include <QMenuBar>
#include <QObject>
#include <QUrl>

namespace vantrel::test {

// Catches what would go to the browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
    }
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    QStringList opened;

public slots:
    void Open(const QUrl& url) { opened << url.toString(); }
};

// A system with no registry entries and no tool to start.
class NoSystemInfo : public SystemInfoPlatform {
public:
    bool GetKeyValue(std::uint32_t, const std::string&, const std::string&, std::string& text) override
    {
        ++lookups;
        text.clear();
        return false;
    }
    bool FileExists(const std::string&) override { return false; }
    bool StartProgram(const std::string&) override { return false; }
    int lookups = 0;
};

// The main window as main() builds it, with the information forms.
struct MainWindowFixture : ProgramFixture {
    MainWindowFixture()
    {
        messages.beforeEachBox = [this] { form.ShowGameState(); }; // as main() wires it
        InstallInformationForms(form, input, messages, system);
        form.Form_Load();
        form.ShowAtStart();
    }

    void Choose(const char* item) { form.findChild<QAction*>(QString::fromLatin1(item))->trigger(); }
    ChildWindow* Find(const char* name) { return form.Children().Find(QString::fromLatin1(name)); }
    QStringList MenuBar() const
    {
        QStringList captions;
        for (QAction* action : form.menuBar()->actions())
            captions << action->text();
        return captions;
    }

    NoSystemInfo system;
    UrlRecorder urls;
    MDIForm1 form{game, input, programFolder};
};

} // namespace vantrel::test
