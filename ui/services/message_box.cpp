#include "ui/services/message_box.h"

#include "ui/basics/app_info.h"
#include "ui/controls/labels.h"
#include "ui/controls/push_button.h"
#include "ui/controls/title_bar.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace vantrel {
namespace {

// What the widest decorations need beside a title (Qt's own under Wayland):
// its size of text, and the room its three buttons take on the right.
constexpr int DecorationTitlePixels = 14;
constexpr int DecorationButtonsRoom = 80;

bool UnderWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Windows frames a dialog with what it asks for, a close box alone; the
// other window systems' frames offer more whatever it asks.
bool OwnTitleBar() { return QGuiApplication::platformName() != QLatin1String("windows"); }

// As Qt's own message box reads: an alert, named by its title.
class AccessibleMessageBox : public QAccessibleWidget {
public:
    explicit AccessibleMessageBox(QWidget* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
};

} // namespace

QAccessibleInterface* MessageBox::MakeAccessible(QObject* object)
{
    return new AccessibleMessageBox(static_cast<QWidget*>(object));
}

MessageBox::MessageBox(QWidget* parent, const std::string& text) : QDialog(parent)
{
    text_ = QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setWindowTitle(AppInfo::Title());
    setWindowModality(Qt::ApplicationModal);
    // Framed by the box itself, title bar and all, where the window
    // system's frame would offer more than the box has. (Qt keeps a title
    // bar's hints only on a window that has a frame.)
    setWindowFlags(OwnTitleBar()
                       ? Qt::Dialog | Qt::FramelessWindowHint
                       : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    if (OwnTitleBar()) {
        // Inside a one-pixel frame of its own.
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        layout->addWidget(new TitleBar(this));
    }
    CreateContents();
}

MessageBox::~MessageBox() { ReleaseWindowsBehind(); }

void MessageBox::CreateContents()
{
    auto* contents = new QVBoxLayout;
    if (OwnTitleBar()) {
        const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
        contents->setContentsMargins(margin, margin, margin, margin);
    } else {
        contents->setContentsMargins(0, 0, 0, 0);
    }
    qobject_cast<QVBoxLayout*>(layout())->addLayout(contents);

    label_ = new Paragraph(text_, this);
    label_->setObjectName(QStringLiteral("message"));
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    // The player can select and copy the text, an error report above all.
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A word too long for the screen (a folder's name of 255 characters)
    // runs on past the box's edge rather than make the box wider than the
    // screen; copied, it is whole.
    label_->setMinimumWidth(label_->fontMetrics().averageCharWidth() * 10);
    contents->addWidget(label_);
    contents->addSpacing(style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this));

    ok_ = new PushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setDefault(true);
    // What the box says is what OK answers: a screen reader reads it with
    // OK, which has the focus, however the box came (its window may be
    // taken as active before the screen reader hears it open, and then
    // what it says of the window is lost). The text itself is a paragraph,
    // which it does not read out a second time with the box.
    ok_->setAccessibleDescription(text_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addStretch();
    contents->addLayout(buttons);
    ok_->setFocus();

    // Wide enough for the title in its bar, beside the close box, and beside
    // the icon and buttons of a window system's own bar as well: the bar is
    // cut short otherwise ("V...l", "Vantre"). A decoration centres the
    // title, with the icon on its left and up to three buttons on its right
    // (Qt's own under Wayland keeps 77 pixels there, and draws the title at
    // 14 pixels), so the title has the room of the wider side on both.
    const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QFont titleFont = font();
    titleFont.setBold(true);
    if (QFontInfo(titleFont).pixelSize() < DecorationTitlePixels)
        titleFont.setPixelSize(DecorationTitlePixels);
    const int side = std::max(4 * bar, DecorationButtonsRoom);
    const int least = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 2 * side;
    // As wide as the longest line, as the system's message boxes are, so
    // that only CR LF breaks a line; a line wider than the box may grow on
    // the screen, with the window manager's frame around it, breaks where Qt
    // may break it. (A label that wraps asks for a width of its own, which
    // broke "Remove a peg by clicking on a red" from "peg".) A fixed size, so
    // that the window manager offers no maximize either.
    label_->setWordWrap(false);
    const int longestLine = sizeHint().width();
    label_->setWordWrap(true);
    // The layouts inside keep the sizes they worked out for the unbroken
    // text until the box's layout is activated again.
    layout()->activate();
    const QScreen* shown = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int most = shown ? shown->availableGeometry().width() * 9 / 10 : QWIDGETSIZE_MAX;
    const int width = std::max(least, std::min(longestLine, most));
    setFixedSize(width, layout()->totalHeightForWidth(width));
}

QString MessageBox::CopiedText() const
{
    const QString line = QStringLiteral("---------------------------\n");
    return line + windowTitle() + QLatin1Char('\n') + line + text_ + QLatin1Char('\n') + line + ok_->text() +
           QStringLiteral("   \n") + line;
}

// Ctrl+C copies the whole message, title and button with it, as a system's
// message box does, unless the player has selected a part of it. A key held
// down acts once: Esc, which the dialog itself takes, closes the box at its
// first press, and its repeats close nothing after it.
void MessageBox::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(CopiedText());
        return;
    }
    QDialog::keyPressEvent(event);
}

// Drawing its own title bar, the box draws its frame too.
void MessageBox::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!OwnTitleBar())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The box offers no minimize, but a window manager may minimize it all the
// same (openbox from its window menu and its keys): a box minimized is put
// back at once, and the main window, which the window manager hides with
// its dialog, with it. The game waits on the box; neither may be left out
// of sight.
void MessageBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr; window && window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Qt's X11 plugin takes a window's place from the X server when a window
// manager says it configured the window, not from what it said; openbox,
// framing a box with no frame of its own, lets that question in between
// taking the box into its frame and moving the frame where the box asked to
// be, and then has nothing more to say, as the box is where it asked. Qt
// then holds the box at the screen's corner: the screen reader's place for
// it and a move by its title bar start from there. Once on the screen, the
// box asks for its place again where Qt holds it elsewhere, and the window
// manager answers with where it is.
void MessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placed_ = geometry().topLeft();
    if (OwnTitleBar() && QGuiApplication::platformName() == QLatin1String("xcb") && windowHandle())
        windowHandle()->installEventFilter(this);
    HoldWindowsBehind();
}

void MessageBox::hideEvent(QHideEvent* event)
{
    ReleaseWindowsBehind();
    QDialog::hideEvent(event);
}

// Under Wayland Qt draws a window's frame itself (qtwayland's decoration),
// and the decoration takes the clicks on its buttons before Qt keeps input
// from the windows a modal box blocks: behind a box, the main window's
// minimize and maximize acted (under weston the game and its box vanished,
// and under mutter they hid together). And a click anywhere on a window
// behind the box handed that window the keyboard, which the box no longer
// had for its Return (under X11 the window manager hands the keyboard back
// to the box). A window's mask is where it takes the pointer (qtwayland
// makes it the input region of the window's surface, which the compositor
// clips to the surface): while a box is up, a window behind it has a mask
// of one pixel outside it, and takes the pointer nowhere.
void MessageBox::HoldWindowsBehind()
{
    if (!UnderWayland())
        return;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window == windowHandle() || !window->isVisible())
            continue;
        behind_.emplace_back(window, window->mask());
        window->setMask(QRect(-window->width(), -window->height(), 1, 1));
    }
}

void MessageBox::ReleaseWindowsBehind()
{
    for (const auto& [window, mask] : behind_)
        if (window)
            window->setMask(mask);
    behind_.clear();
}

bool MessageBox::eventFilter(QObject* watched, QEvent* event)
{
    QWindow* shown = windowHandle();
    if (watched == shown && event->type() == QEvent::Expose && shown->isExposed()) {
        shown->removeEventFilter(this);
        shown->setPosition(placed_);
    }
    return QDialog::eventFilter(watched, event);
}

std::unique_ptr<MessageBox> MakeMessageBox(QWidget* parent, const std::string& text)
{
    return std::make_unique<MessageBox>(parent, text);
}

void QtMessageService::SetParent(QWidget* parent) { parent_ = parent; }

void QtMessageService::ShowMessage(const std::string& text)
{
    if (beforeEachBox_)
        beforeEachBox_();
    const std::unique_ptr<MessageBox> box = MakeMessageBox(parent_, text);
    const InputGate::Shutting shut(gate_);
    box->exec();
}

} // namespace vantrel
