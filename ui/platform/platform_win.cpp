// Windows: the style, the icon and the faces the program carries.
#include "platform/platform.hpp"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStyleFactory>

namespace ui::platform {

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
    // The initialiser of a local static runs once, even if two threads arrive together, so a
    // second call registers nothing twice.
    static const bool registered = [] {
        // The folder decides what is carried: each file put under :/fonts is registered, with no
        // list of names to keep here.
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

bool FrameMayBeLeftToTheWindow()
{
    return false;
}

bool SizesAreOnlyOffered()
{
    return false;
}

bool WindowsFitTheScreen()
{
    // The offscreen platform can be chosen here too, so the answer is asked for at run time.
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool HidingWaitsForTheFrame()
{
    return false;
}

} // namespace ui::platform
