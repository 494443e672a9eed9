// Linux, on X11 or Wayland.
#include "platform/platform.hpp"

#include <QGuiApplication>
#include <QVersionNumber>

#include "platform/prerendered_icon.hpp"

namespace ui::platform {

namespace {

bool OnWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

} // namespace

bool HandOnStartupId()
{
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    if (startupId.isEmpty() || !qEnvironmentVariableIsEmpty("XDG_ACTIVATION_TOKEN"))
        return false;
    qputenv("XDG_ACTIVATION_TOKEN", startupId);
    // Not for the programs this one may start: the token is this start's.
    qunsetenv("DESKTOP_STARTUP_ID");
    return true;
}

void SetUpApplication()
{
    // On X11 the toolkit takes DESKTOP_STARTUP_ID itself, as the
    // application starts.
    if (OnWayland())
        HandOnStartupId();
}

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

bool FrameMayBeLeftToTheWindow()
{
    return OnWayland();
}

bool SizesAreOnlyOffered()
{
    return OnWayland();
}

bool WindowsFitTheScreen()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

bool HidingWaitsForTheFrame()
{
    // The Wayland client comes with the rest of the toolkit, at its version.
    static const bool fixed =
        QVersionNumber::fromString(QLatin1String(qVersion())) >= QVersionNumber(6, 4, 3);
    return OnWayland() && !fixed;
}

} // namespace ui::platform
