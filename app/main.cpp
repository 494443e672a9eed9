// Dovrik's Profile Vellix: opens the main window and runs until it closes.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "build_config.hpp"
#include "form1.hpp"
#include "platform.hpp"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::platform::SetUpApplication();
    QApplication::setApplicationName(QStringLiteral("Dovrik's Profile Vellix"));
    QApplication::setApplicationVersion(QString::fromLatin1(ui::Version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ui::AppId));

    auto mainWindow = std::make_unique<ui::Form1>();
    mainWindow->show();
    const int status = QApplication::exec();
    mainWindow.reset();
    // The toolkit's Wayland client can hang for good while it takes down its
    // connection at exit (its event thread left waiting to read, seen now
    // and then under every compositor). On Wayland the program therefore
    // ends here, once its windows are gone: it has nothing else to save or
    // give back.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
