#include "ui/message_box.h"

#include "ui/app_info.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace vantrel {

QString WithLineBreaks(const QString& text)
{
    QString broken;
    broken.reserve(text.size() + text.size() / 8);
    int run = 0; // characters since the last place the text may break
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        broken += c;
        run = c.isSpace() ? 0 : run + 1;
        // Never inside a character: between the halves of a surrogate pair,
        // or before a combining mark that belongs to the letter before it.
        const QChar next = at + 1 < text.size() ? text.at(at + 1) : QChar();
        if (next.isLowSurrogate() || next.isMark())
            continue;
        if (run > 0 && (c == QLatin1Char('/') || c == QLatin1Char('\\') || run >= LongestUnbroken)) {
            broken += ZeroWidthSpace;
            run = 0;
        }
    }
    return broken;
}

namespace {

// What the widest decorations need beside a title (Qt's own under Wayland):
// its size of text, and the room its three buttons take on the right.
constexpr int DecorationTitlePixels = 14;
constexpr int DecorationButtonsRoom = 80;

// The box asks for no minimize button, but a window manager may draw one
// anyway (openbox does): a box minimized is put back at once, and the main
// window, which the window manager hides with its dialog, with it. The game
// waits on the box; neither may be left out of sight.
class StaysInSight : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QWidget*>(watched);
        if (box && event->type() == QEvent::WindowStateChange && box->isMinimized())
            QTimer::singleShot(0, box, [box] {
                QWidget* window = box->parentWidget() ? box->parentWidget()->window() : nullptr;
                if (window && window->isMinimized())
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                box->show();
                box->raise();
                box->activateWindow();
            });
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const std::string& text)
{
    QString said = QString::fromStdString(text);
    said.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, AppInfo::Title(), WithLineBreaks(said),
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    // The breaks are the box's own: a screen reader hears the text as it was
    // said, and what the player copies out of the box is that text too.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(said);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, box.get(), [said](QClipboard::Mode mode) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text(mode);
        const QString plain = QString(copied).remove(ZeroWidthSpace);
        if (plain.size() != copied.size() && said.contains(plain))
            clipboard->setText(plain, mode);
    });
    // The player can select and copy the text, an error report above all.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWindowModality(Qt::ApplicationModal);
    // A dialog to the window manager: it offers neither minimize nor
    // maximize, only its close box, which is OK.
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Wide enough for the title in its bar, with the window manager's icon and
    // buttons beside it: the bar is cut short otherwise ("V...l", "Vantre").
    // A decoration centres the title, with the icon on its left and up to
    // three buttons on its right (Qt's own under Wayland keeps 77 pixels
    // there, and draws the title at 14 pixels), so the title has the room of
    // the wider side on both.
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    QFont titleFont = box->font();
    titleFont.setBold(true);
    if (QFontInfo(titleFont).pixelSize() < DecorationTitlePixels)
        titleFont.setPixelSize(DecorationTitlePixels);
    const int side = std::max(4 * bar, DecorationButtonsRoom);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box->windowTitle()) + 2 * side;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
    box->installEventFilter(new StaysInSight(box.get()));
    // Qt makes the OK button the focus proxy of the row of buttons, so the
    // row reads as focused to a screen reader together with its button.
    if (auto* buttons = box->findChild<QDialogButtonBox*>())
        buttons->setFocusProxy(nullptr);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    return box;
}

void QtMessageService::SetParent(QWidget* parent) { parent_ = parent; }

void QtMessageService::ShowMessage(const std::string& text)
{
    if (beforeEachBox_)
        beforeEachBox_();
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent_, text);
    const InputGate::Shutting shut(gate_);
    box->exec();
}

} // namespace vantrel
