// Dovrik's Profile Vellix: opens the main window and runs until it closes.
#include <QApplication>

#include <memory>
#include <optional>
#include <utility>

#include "build_config.hpp"
#include "command_line.hpp"
#include "platform/platform.hpp"
#include "process.hpp"
#include "start_up.hpp"
#include "windows/main_window.hpp"

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = app::OwnOption(argc, argv))
        return *status;
    // Has to come before QApplication, whose constructor reads the environment and may already
    // give the messages that the handler installed here holds back.
    app::BeforeToolkit(argc, argv);
    // Takes argc by reference and removes the options it knows from argv, so UnknownArgument below
    // sees only the rest.
    QApplication app(argc, argv);
    app::ToolkitStarted();
    if (const std::optional<int> status = app::UnknownArgument(argc, argv))
        return app::process::EndProgram(*status);
    ui::platform::SetUpApplication();
    QApplication::setApplicationName(QStringLiteral("Dovrik's Profile Vellix"));
    QApplication::setApplicationVersion(QString::fromLatin1(ui::Version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ui::AppId));

    auto mainWindow = std::make_unique<ui::MainWindow>();
    mainWindow->show();
    const int status = QApplication::exec();
    ui::KeepUntilExit(std::move(mainWindow));
    // Comes last because on Wayland it does not return: nothing placed after it would run there.
    return app::process::EndProgram(status);
}
