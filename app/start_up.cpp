#include "start_up.hpp"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "process.hpp"

namespace app {

namespace {

constexpr const char *Program = "profile-vellix";

// Below this much address space the toolkit fails in ways of its own: it
// hangs, crashes or paints nothing. It starts with 110 MiB here; the rest
// is room for the boxes' texts.
constexpr std::uint64_t NeededMiB = 150;

// The fewest bits a pixel has on a screen the windows can be painted on:
// the toolkit paints nothing on an 8-bit screen, and crashes there under a
// window manager.
constexpr int LeastDepth = 15;

[[noreturn]] void Fail(const QString &line)
{
    std::fprintf(stderr, "%s: %s\n", Program, line.toLocal8Bit().constData());
    std::fflush(nullptr);
    // At once: neither the toolkit's nor the program's objects are taken
    // down, since either may be half made.
    std::_Exit(1);
}

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString message;
};

// The toolkit's messages come from any of its threads (its X11 and D-Bus
// threads run while the application is made), so what the handler keeps
// is kept under a lock. It is held only to read or change that, never
// while anything runs that could give a message itself, which would wait
// for the lock forever. The toolkit's own handler and the command line's
// display are set before the handler is installed, and only read after.
std::mutex heldLock;
bool starting = true;          // under heldLock
std::vector<HeldMessage> held; // under heldLock
QStringList pluginsTried;      // under heldLock
QString displayArgument;
QtMessageHandler toolkitHandler = nullptr;

void NoDisplay()
{
    QStringList plugins;
    {
        const std::lock_guard lock(heldLock);
        plugins = pluginsTried;
    }
    QStringList tried;
    for (const QString &plugin : plugins)
        tried.append(process::DisplayNotOpened(plugin, displayArgument));
    if (tried.isEmpty())
        tried.append(QStringLiteral("no platform of the toolkit could start"));
    Fail(QStringLiteral("no display could be opened: ") + tried.join(QStringLiteral("; ")));
}

// Until the toolkit has started, a fatal message is the program's one line
// and status 1, and the others are held back; from then on every message
// is the toolkit's own, and a fatal one ends the program as the toolkit
// ends it, with an abort (and a core where the system keeps them, for a
// crash reporter).
void Handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (process::QuietMessage(message))
        return;
    static const QRegularExpression plugin(
        QStringLiteral("Could not load the Qt platform plugin \"([^\"]+)\""));
    const QRegularExpressionMatch tried = plugin.match(message);
    std::unique_lock lock(heldLock);
    if (starting) {
        if (type == QtFatalMsg) {
            lock.unlock();
            if (message.contains(QLatin1String("no Qt platform plugin could be initialized")))
                NoDisplay();
            Fail(message.section(QLatin1Char('\n'), 0, 0));
        }
        if (tried.hasMatch())
            pluginsTried.append(tried.captured(1));
        held.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                        context.category ? context.category : "", context.line, message});
        return;
    }
    lock.unlock();
    toolkitHandler(type, context, message);
}

void Terminate()
{
    QString why = QStringLiteral("stopped by an error it cannot go on from");
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc &) {
            why = QStringLiteral("out of memory");
        } catch (const std::exception &e) {
            why += QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
        }
    }
    Fail(why);
}

} // namespace

void BeforeToolkit(int argc, char **argv)
{
    std::set_terminate(Terminate);
    process::PrepareEnvironment();
    if (const auto limit = process::MemoryLimit(); limit && *limit < NeededMiB << 20)
        Fail(QStringLiteral(
                 "too little memory to start: it may use %1 MiB (ulimit -v or -d), and needs %2 MiB")
                 .arg(*limit >> 20)
                 .arg(NeededMiB));
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "-display" || std::string(argv[i]) == "--display")
            displayArgument = QString::fromLocal8Bit(argv[i + 1]);
    }
    toolkitHandler = qInstallMessageHandler(Handle);
}

void ToolkitStarted()
{
    // A screen the windows cannot be drawn on is told alone, as a display
    // that cannot be opened is.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        NoDisplay();
    if (screen->depth() < LeastDepth)
        Fail(QStringLiteral(
                 "the screen has %1 bits a pixel, too few to draw the windows on; it needs at least %2 "
                 "(a screen of thousands of colours or more)")
                 .arg(screen->depth())
                 .arg(LeastDepth));
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        starting = false;
        messages.swap(held);
    }
    for (const HeldMessage &message : messages) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        toolkitHandler(message.type, context, message.message);
    }
}

} // namespace app
