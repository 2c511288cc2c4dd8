#pragma once

#include "info/frmabout.h"
#include "info/frmhelp1.h"
#include "info/information_forms.h"
#include "info/sysinfo.h"
#include "tests/support/board_fixture.h"
#include "ui/windows/frmgameboard.h"
#include "ui/windows/frmwelcome.h"
#include "ui/windows/mdiform1.h"

#ifndef _WIN32
#include "tests/support/stand_in_path.h"
#endif

#include <QMenuBar>
#include <QScreen>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

namespace vantrel::test {

#ifndef _WIN32
// Catches what would go to the browser: the desktop's opener, xdg-open, is a
// stand-in that writes down each address it is handed, a line each (and
// says so if it is handed anything but the one argument).
class UrlRecorder {
public:
    UrlRecorder()
    {
        const std::string record = "'" + Record().string() + "'";
        path.Script("xdg-open", "if [ $# -eq 1 ]; then printf '%s\\n' \"$1\" >> " + record +
                                    "; else echo \"handed $# arguments\" >> " + record + "; fi");
    }

    // The addresses handed on so far, once there are count of them, or what
    // there is after a few seconds.
    QStringList Opened(int count) const { return RecordedLines(Record(), count); }

    StandInPath path;

private:
    std::filesystem::path Record() const { return path.bin.Path() / "opened"; }
};
#endif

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
        // The window maximized, as the window system has it before the
        // player can choose anything: its frame filling the room the screen
        // leaves, which its restored frame stands within.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            const QSize room = form.screen()->availableSize();
            return form.isMaximized() && form.frameGeometry().width() >= room.width() &&
                   form.frameGeometry().height() >= room.height();
        }));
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
#ifndef _WIN32
    UrlRecorder urls;
#endif
    MDIForm1 form{game, input, programFolder};
};

} // namespace vantrel::test
