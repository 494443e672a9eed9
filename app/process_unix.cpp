// Linux, on X11 or Wayland.
#include "process.hpp"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

namespace app::process {

namespace {

// Where the runtime folder is said to be when the session has none: a
// folder that cannot be made (Debian keeps /nonexistent from existing, and
// the toolkit makes only the last part of a path), so that the parts that
// ask for one go without it. The toolkit then falls back on a folder of its
// own in the temporary folder, which is said to be there too: the program
// writes no temporary files.
constexpr const char *NoFolder = "/nonexistent";
constexpr const char *NoRuntimeFolder = "/nonexistent/no-runtime-folder";
// A session bus address that D-Bus cannot open and does not start a bus
// for.
constexpr const char *NoSessionBus = "disabled:";

bool runtimeFolderMissing = false;

bool Unset(const char *name)
{
    const char *value = std::getenv(name);
    return !value || !*value;
}

QString Environment(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

bool OnWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

} // namespace

void PrepareEnvironment()
{
    runtimeFolderMissing = Unset("XDG_RUNTIME_DIR");
    if (Unset("DBUS_SESSION_BUS_ADDRESS")) {
        // D-Bus takes the runtime folder's bus, where the desktop keeps
        // one, and otherwise would start a bus of its own.
        struct stat bus = {};
        const bool busInRuntimeFolder =
            !runtimeFolderMissing &&
            stat((std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus").c_str(), &bus) == 0 &&
            S_ISSOCK(bus.st_mode);
        if (!busInRuntimeFolder)
            setenv("DBUS_SESSION_BUS_ADDRESS", NoSessionBus, 1);
    }
    if (runtimeFolderMissing) {
        setenv("XDG_RUNTIME_DIR", NoRuntimeFolder, 1);
        setenv("TMPDIR", NoFolder, 1);
    }
}

bool QuietMessage(const QString &message)
{
    return runtimeFolderMissing && message.startsWith(QLatin1String("QStandardPaths: ")) &&
           message.contains(QLatin1String(NoFolder));
}

QString DisplayNotOpened(const QString &plugin, const QString &displayArgument)
{
    if (plugin == QLatin1String("xcb")) {
        const bool argument = !displayArgument.isEmpty();
        const QString display = argument ? displayArgument : Environment("DISPLAY");
        if (display.isEmpty())
            return QStringLiteral("DISPLAY is not set, so there was no X display to try");
        return QStringLiteral("the X display \"%1\" (from %2) did not answer")
            .arg(display, argument ? QStringLiteral("-display") : QStringLiteral("DISPLAY"));
    }
    if (plugin.startsWith(QLatin1String("wayland"))) {
        QString display = Environment("WAYLAND_DISPLAY");
        const QString from = display.isEmpty() ? QStringLiteral("WAYLAND_DISPLAY is not set")
                                               : QStringLiteral("from WAYLAND_DISPLAY");
        if (display.isEmpty())
            display = QStringLiteral("wayland-0");
        if (!display.startsWith(QLatin1Char('/')))
            return runtimeFolderMissing
                       ? QStringLiteral("no Wayland compositor answered at \"%1\" (%2, and XDG_RUNTIME_DIR "
                                        "is not set, which holds it)")
                             .arg(display, from)
                       : QStringLiteral("no Wayland compositor answered at \"%1\" in \"%2\" (%3)")
                             .arg(display, Environment("XDG_RUNTIME_DIR"), from);
        return QStringLiteral("no Wayland compositor answered at \"%1\" (%2)").arg(display, from);
    }
    return QStringLiteral("the platform \"%1\" could not start").arg(plugin);
}

std::optional<std::uint64_t> MemoryLimit()
{
    std::optional<std::uint64_t> least;
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit = {};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            (!least || limit.rlim_cur < *least))
            least = limit.rlim_cur;
    }
    return least;
}

int EndProgram(int status)
{
    if (OnWayland()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace app::process
