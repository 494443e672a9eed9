// Dovrik's Profile Vellix: opens the main window and runs until it closes.
#include <QApplication>

#include "form1.hpp"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dovrik's Profile Vellix"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));

    ui::Form1 mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
