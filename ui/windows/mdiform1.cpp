#include "ui/windows/mdiform1.h"

#include "ui/services/input_handlers.h"
#include "ui/windows/frmgameboard.h"
#include "ui/windows/frmwelcome.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

namespace vantrel {

MDIForm1::MDIForm1(Module1& game, InputHandlers& input, const ProgramFolder& folder, QWidget* parent)
    : QMainWindow(parent), game_(game), input_(input), folder_(folder)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Vantrel Game"));
    // A screen reader hears the window by its own caption: a maximized
    // child's title, which the window's title shows beside it, is read once,
    // as the name of the child's own frame.
    setAccessibleName(windowTitle());
    CreateWorkspace();
    CreateMenus();
    children_ = std::make_unique<ChildWindows>(*this, *area_, mainMenu_);
}

void MDIForm1::CreateWorkspace()
{
    area_ = new QMdiArea(this);
    // Qt's palette has no application-workspace role; Dark is the colour Qt
    // gives its own workspace for it.
    area_->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(area_);
}

QAction* MDIForm1::AddMenuItem(const char* name, const QString& caption, void (MDIForm1::*handler)())
{
    auto* item = new QAction(caption, this);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, input_.Guard([this, handler] { (this->*handler)(); }));
    mainMenu_.append(item);
    return item;
}

void MDIForm1::CreateMenus()
{
    AddMenuItem("mnuHelp", QStringLiteral("Help"), &MDIForm1::OpenHelp);
    AddMenuItem("mnuStart", QStringLiteral("Start"), &MDIForm1::OpenBoard);
    AddMenuItem("mnuAbout", QStringLiteral("About"), &MDIForm1::OpenAbout);
    AddMenuItem("mnuExit", QStringLiteral("Exit"), &MDIForm1::EndProgram);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    // Each press goes to the menu bar or leaves it: held down, F10 would
    // go in and out at every repeat.
    f10->setAutoRepeat(false);
    connect(f10, &QShortcut::activated, this, input_.Guard([this] { FocusMenuBar(); }));
}

// The menu bar's own way in from the keyboard, which the program's style
// turns on: it watches the main window for Alt pressed and released alone.
// (A key event of Alt itself reports the Alt modifier the other way round
// from the one it is made with, as the window system's own do.)
void MDIForm1::FocusMenuBar()
{
    QKeyEvent alt(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &alt);
    QKeyEvent released(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &released);
}

void MDIForm1::Form_Load() { OpenWelcome(); }

// Restored from maximized, the window stands whole in the room the screen
// leaves, title bar and all: its frame at the room's corner, its inside the
// room less what a title bar and borders take. (Without a window manager
// nobody acts on the maximize request, and the window keeps that size.)
//
// Qt gives the first window it shows the size -geometry or -qwindowgeometry
// asks for, within the window's minimum and maximum sizes: for that showing
// the window is held to the room of all the screens together, and asks for
// no more pixels than they show (32000 by 32000 took 4 GB where no window
// manager maximized it).
void MDIForm1::ShowAtStart()
{
    const QSize largest = maximumSize();
    if (QScreen* display = screen()) {
        const QRect room = display->availableGeometry();
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        resize(room.width() - 2 * border, room.height() - 2 * bar - 2 * border);
        move(room.topLeft());
        setMaximumSize(largest.boundedTo(display->availableVirtualSize()));
    }
    showMaximized();
    setMaximumSize(largest);
}

void MDIForm1::OpenWelcome()
{
    children_->Open(QString::fromLatin1(frmWelcome::Name), [] { return std::make_unique<frmWelcome>(); });
}

void MDIForm1::CloseWelcome() { children_->Close(QString::fromLatin1(frmWelcome::Name)); }

void MDIForm1::SetInformationForms(Form help, Form about)
{
    help_ = std::move(help);
    about_ = std::move(about);
}

void MDIForm1::OpenForm(const Form& form)
{
    if (form.make)
        children_->Open(form.name, [this, &form] { return form.make(*this); });
}

void MDIForm1::OpenHelp() { OpenForm(help_); }

void MDIForm1::OpenAbout() { OpenForm(about_); }

void MDIForm1::ShowGameState()
{
    if (auto* board = qobject_cast<frmGameBoard*>(children_->Find(QString::fromLatin1(frmGameBoard::Name))))
        board->ShowGame();
}

void MDIForm1::OpenBoard()
{
    children_->Open(QString::fromLatin1(frmGameBoard::Name), [this] {
        return std::make_unique<frmGameBoard>(game_, input_, folder_, [this] { EndProgram(); });
    });
}

void MDIForm1::EndProgram() { QCoreApplication::exit(0); }

} // namespace vantrel
