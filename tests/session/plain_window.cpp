// plain_window TITLE WIDTH HEIGHT: a window of the toolkit's defaults alone,
// of that title and fixed size, for the sessions to compare the program's
// windows with.
#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: plain_window TITLE WIDTH HEIGHT\n");
        return 2;
    }
    QWidget window;
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    window.setFixedSize(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    window.show();
    return QApplication::exec();
}
