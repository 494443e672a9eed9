#include "platform.hpp"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStyleFactory>

#ifndef Q_OS_WIN
#include "prerendered_icon.hpp"
#endif

namespace ui::platform {

#ifdef Q_OS_WIN

void SetUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/icons/app-icon.ico"));
}

void RegisterCarriedFaces()
{
    static const bool registered = [] {
        for (const QString &face : QDir(QStringLiteral(":/fonts")).entryList(QDir::Files))
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + face);
        return true;
    }();
    (void)registered;
}

QFont::HintingPreference Hinting()
{
    return QFont::PreferVerticalHinting;
}

bool CondensedIsAStretch()
{
    return true;
}

#else

void SetUpApplication() {}

QIcon ProgramIcon()
{
    return PrerenderedIcon(QStringLiteral(":/icons/app-icon.svg"));
}

void RegisterCarriedFaces() {}

QFont::HintingPreference Hinting()
{
    return QFont::PreferDefaultHinting;
}

bool CondensedIsAStretch()
{
    return false;
}

#endif

} // namespace ui::platform
