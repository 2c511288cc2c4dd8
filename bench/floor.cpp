// The floor: the program's first screen drawn by plain Qt, with none of the
// program's code. A main window with the four-item menu bar, Qt's workspace
// holding one child window maximized, without buttons, light cyan, and on it
// the four captions of the welcome screen, each a label in its face, size and
// place; the window at the size the program gives it, its icon the program's.
// Drawn under the same X server, it is the same screen to the pixel
// (bench/same_screen.py). The baseline of the start-up, first paint and
// memory figures.
//   floor              shows the window until it is closed or killed
//   floor --peak MS    shows it, runs MS milliseconds, prints the peak
//                      resident size in KiB and ends

#include "program_icon_pixels.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

QIcon WindowIcon()
{
    QIcon icon;
    for (const vantrel::IconPixels::Picture& picture : vantrel::IconPixels::Pictures)
        icon.addPixmap(QPixmap::fromImage(
            QImage(picture.rgba, picture.size, picture.size, picture.size * 4, QImage::Format_RGBA8888)));
    return icon;
}

// A caption in Liberation Serif, bold and italic; its place in pixels.
void AddCaption(QWidget* window, const QString& text, qreal points, QRect place)
{
    auto* label = new QLabel(text, window);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(true);
    font.setStyleHint(QFont::Serif);
    label->setFont(font);
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setWindowIcon(WindowIcon());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vantrel Game"));
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    for (const char* item : {"Help", "Start", "About", "Exit"})
        window.menuBar()->addAction(QString::fromLatin1(item));

    auto* welcome = new QWidget;
    QPalette ground = welcome->palette();
    ground.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    welcome->setPalette(ground);
    welcome->setAutoFillBackground(true);
    AddCaption(welcome, QStringLiteral("Vantrel Game"), 48, QRect(200, 136, 457, 81));
    AddCaption(welcome, QStringLiteral("Version " FLOOR_VERSION), 22.5, QRect(328, 248, 369, 33));
    AddCaption(welcome, QStringLiteral("\u00A9 " FLOOR_YEAR " " FLOOR_PUBLISHER), 14.25, QRect(280, 376, 313, 33));
    AddCaption(welcome, QStringLiteral(FLOOR_PUBLISHER " Software"), 14.25, QRect(304, 464, 281, 33));
    QMdiSubWindow* child = area->addSubWindow(welcome, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    child->setWindowTitle(QStringLiteral("Welcome"));
    child->showMaximized();

    // The program's size for its window, should a window manager restore
    // it: the screen's room less a child window's title bars and borders.
    if (QScreen* display = window.screen()) {
        const QRect room = display->availableGeometry();
        const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const int bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        window.resize(room.width() - 2 * border, room.height() - 2 * bar - 2 * border);
        window.move(room.topLeft());
    }
    window.showMaximized();
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        QTimer::singleShot(std::atoi(argv[2]), [] {
            std::printf("%ld\n", PeakResidentKiB());
            QCoreApplication::quit();
        });
    }
    return QApplication::exec();
}
