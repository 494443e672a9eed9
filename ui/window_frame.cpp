#include "window_frame.hpp"

#include <QIcon>

#include "build_config.hpp"
#include "control_table.hpp"
#include "fonts.hpp"

namespace ui {

void SetUpWindow(QWidget *window, const char *name, const QString &title, int clientWidthTwips,
                 int clientHeightTwips)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(title);
    window->setWindowIcon(QIcon(QStringLiteral(":/icons/app-icon.svg")));
    window->setFont(DefaultWindowFont());
    window->setFixedSize(Px(clientWidthTwips), Px(clientHeightTwips));
}

QString ProgramTitle()
{
    return QStringLiteral("Dovrik's Profile Vellix v. ") + QString::fromLatin1(Version);
}

} // namespace ui
