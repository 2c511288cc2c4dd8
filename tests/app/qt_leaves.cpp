// Makes the application as the program does and prints, one a line, the
// arguments Qt left of its own after the program's name.

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        std::printf("%s\n", argument.toLocal8Bit().constData());
    return 0;
}
