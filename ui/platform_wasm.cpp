// The web page (Qt for WebAssembly): the style, the icon and the faces the
// program carries, as the browser has none of the Linux set-up's. Each
// window is a window inside the page's screen element, framed by the
// toolkit's own title bar; the browser window around it is the user's.
#include "platform.hpp"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStyleFactory>

namespace ui::platform {

void SetUpApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

QIcon ProgramIcon()
{
    // No SVG plug-in in the page: the sizes drawn from the SVG at build
    // time.
    QIcon icon;
    for (const QString &size : QDir(QStringLiteral(":/icons/png")).entryList(QDir::Files))
        icon.addFile(QStringLiteral(":/icons/png/") + size);
    return icon;
}

void RegisterCarriedFaces()
{
    static const bool registered = [] {
        // Beside DejaVu Sans, which the toolkit's platform carries.
        for (const QString &face : QDir(QStringLiteral(":/faces")).entryList(QDir::Files))
            QFontDatabase::addApplicationFont(QStringLiteral(":/faces/") + face);
        return true;
    }();
    (void)registered;
}

QFont::HintingPreference Hinting()
{
    // FreeType draws the faces as on Linux, without fontconfig to choose
    // its hinting: the slight, vertical-only hinting Debian's fontconfig
    // gives.
    return QFont::PreferVerticalHinting;
}

bool CondensedIsAStretch()
{
    // The carried condensed face registers as the condensed stretch of
    // DejaVu Sans.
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
    return true;
}

bool HidingWaitsForTheFrame()
{
    return false;
}

int EndProgram(int status)
{
    return status;
}

void PrepareEnvironment() {}

bool QuietMessage(const QString &)
{
    return false;
}

QString DisplayNotOpened(const QString &plugin, const QString &)
{
    return QStringLiteral("the platform \"%1\" could not start").arg(plugin);
}

std::optional<std::uint64_t> MemoryLimit()
{
    return std::nullopt;
}

} // namespace ui::platform
