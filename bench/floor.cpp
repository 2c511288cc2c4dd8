// The floor: the least a program of Vantrel's shape can be, with none of its
// code. A main window with the four-item menu bar and Qt's workspace holding
// one empty child window, maximized; the baseline of the start-up, first
// paint and memory figures.
//   floor              shows the window until it is closed or killed
//   floor --peak MS    shows it, runs MS milliseconds, prints the peak
//                      resident size in KiB and ends

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    for (const char* item : {"Help", "Start", "About", "Exit"})
        window.menuBar()->addAction(QString::fromLatin1(item));
    QMdiSubWindow* child = area->addSubWindow(new QWidget);
    child->setWindowTitle(QStringLiteral("Welcome"));
    child->showMaximized();
    window.setWindowTitle(QStringLiteral("Floor"));
    // At the size of the screen, as the program shows its main window.
    if (QScreen* display = window.screen())
        window.setGeometry(display->availableGeometry());
    window.showMaximized();
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        QTimer::singleShot(std::atoi(argv[2]), [] {
            std::printf("%ld\n", PeakResidentKiB());
            QCoreApplication::quit();
        });
    }
    return QApplication::exec();
}
