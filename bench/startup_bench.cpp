// Start-up, each window in a fresh process: the main window beside its
// plain peer (the obvious build of the same window), an empty window of the
// same size and a window with one label. Each process shows its window and
// quits once its first paint has been flushed, with the ordinary exit.
//
// Wall times to the window being mapped and to its first paint are the
// medians of interleaved rounds, peak memory (the process's own high-water
// mark when it quits) the largest of them; where
// valgrind is installed, whole runs are also counted in instructions
// (callgrind), which are free of noise.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench.hpp"
#include "plain_window.hpp"
#include "windows/main_window.hpp"

extern char **environ;

namespace bench {

namespace {

struct Kind {
    const char *which;
    const char *title;
};

constexpr Kind Kinds[] = {
    {"main", "the main window"},
    {"plain", "its plain peer"},
    {"empty", "an empty window"},
    {"label", "a one-label window"},
};

constexpr int Rounds = 20;

// The main window's whole run beside its plain peer's, at most, in
// instructions (median of three runs each); peak memory at most the
// peer's.
constexpr double InstructionTarget = 0.93;

std::unique_ptr<QWidget> MakeWindow(const char *which)
{
    if (std::strcmp(which, "main") == 0)
        return std::make_unique<ui::MainWindow>();
    if (std::strcmp(which, "plain") == 0)
        return std::make_unique<PlainWindow>();
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(ui::MainWindowClientSize());
    // The floor for a window that draws any text at all: the font database
    // and one face must be loaded.
    if (std::strcmp(which, "label") == 0)
        new QLabel(QStringLiteral("Dovrik's"), window.get());
    return window;
}

struct Times {
    std::int64_t mapped = 0;
    std::int64_t painted = 0;
    long peakKiB = 0;
};

// The process's own peak resident size. (What wait4 reports is no use
// here: a child spawned from the benchmark inherits its high-water mark.)
long PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    static const QRegularExpression hwm(QStringLiteral("^VmHWM:\\s+(\\d+) kB"),
                                        QRegularExpression::MultilineOption);
    return hwm.match(QString::fromLatin1(status.readAll())).captured(1).toLong();
}

struct Sample {
    double mappedSeconds;
    double paintedSeconds;
    long peakKiB;
};

// Runs the child, under the given wrapper (valgrind) if any.
Sample Spawn(const char *self, const char *which, const std::vector<std::string> &wrapper = {})
{
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> words = wrapper;
    for (const char *word : {self, ChildFlag, which})
        words.emplace_back(word);
    words.push_back(fd);
    std::vector<char *> args;
    for (std::string &word : words)
        args.push_back(word.data());
    args.push_back(nullptr);

    const std::int64_t start = MonotonicNanoseconds();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "bench: could not start %s\n", args[0]);
        std::exit(1);
    }
    close(fds[1]);
    Times times;
    const bool reported = read(fds[0], &times, sizeof times) == sizeof times;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: the %s window's process did not report its first paint\n", which);
        std::exit(1);
    }
    return {double(times.mapped - start) / 1e9, double(times.painted - start) / 1e9, times.peakKiB};
}

// The whole run of the child in instructions, or -1 without valgrind.
double OneRunsInstructions(const char *self, const char *which)
{
    static const bool haveValgrind = [] { return std::system("command -v valgrind >/dev/null 2>&1") == 0; }();
    if (!haveValgrind)
        return -1;
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("callgrind.out"));
    Spawn(self, which, {"valgrind", "--tool=callgrind", "-q", "--callgrind-out-file=" + out.toStdString()});
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression totals(QStringLiteral("^(?:summary|totals): (\\d+)"),
                                           QRegularExpression::MultilineOption);
    const auto match = totals.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median of three whole runs (a run differs from the next by a few
// thousand instructions: addresses, the clock).
double Instructions(const char *self, const char *which)
{
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run)
        runs.push_back(OneRunsInstructions(self, which));
    return Median(runs);
}

} // namespace

int RunChild(int argc, char *argv[], const char *which, int fd)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window = MakeWindow(which);
    struct Probe : QObject {
        int fd;
        Times times;
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Expose && !times.mapped)
                times.mapped = MonotonicNanoseconds();
            if (event->type() == QEvent::Paint && !painted) {
                painted = true;
                // Once this paint, its children's and the flush are done.
                QTimer::singleShot(0, [this] {
                    times.painted = MonotonicNanoseconds();
                    if (!times.mapped)
                        times.mapped = times.painted;
                    times.peakKiB = PeakResidentKiB();
                    if (write(fd, &times, sizeof times) != sizeof times)
                        std::_Exit(3);
                    QCoreApplication::quit();
                });
            }
            return false;
        }
    } probe;
    probe.fd = fd;
    window->installEventFilter(&probe);
    window->winId();
    window->windowHandle()->installEventFilter(&probe);
    window->show();
    const int status = app.exec();
    // The main window ends as the program ends it; the others the obvious
    // way.
    if (std::strcmp(which, "main") == 0)
        ui::KeepUntilExit(std::move(window));
    return status;
}

bool PrintStartUpRatios(const char *self)
{
    constexpr std::size_t count = std::size(Kinds);
    std::vector<double> mapped[count], painted[count];
    long peak[count] = {};
    for (int round = 0; round < Rounds; ++round) {
        for (std::size_t k = 0; k < count; ++k) {
            const Sample sample = Spawn(self, Kinds[k].which);
            mapped[k].push_back(sample.mappedSeconds);
            painted[k].push_back(sample.paintedSeconds);
            peak[k] = std::max(peak[k], sample.peakKiB);
        }
    }
    double instructions[count];
    for (std::size_t k = 0; k < count; ++k)
        instructions[k] = Instructions(self, Kinds[k].which);

    std::printf("\nStart-up, in a fresh process each (medians of %d interleaved rounds)\n", Rounds);
    std::printf("  %-20s %10s %12s %10s %14s\n", "", "to mapped", "first paint", "peak RSS", "instructions");
    for (std::size_t k = 0; k < count; ++k) {
        std::printf("  %-20s %8.1f ms %9.1f ms %6ld KiB", Kinds[k].title, Median(mapped[k]) * 1e3,
                    Median(painted[k]) * 1e3, peak[k]);
        if (instructions[k] > 0)
            std::printf(" %12.1f M\n", instructions[k] / 1e6);
        else
            std::printf(" %14s\n", "(no valgrind)");
    }
    std::printf("\n");
    bool met = true;
    for (std::size_t k = 1; k < count; ++k) {
        const bool peer = k == 1;
        const auto print = [peer, &met](const char *what, double ratio, const char *against, double target) {
            char bracket[32];
            std::snprintf(bracket, sizeof bracket, "[<= %g]", target);
            std::printf("  %-28s %6.3fx %-20s %s\n", what, ratio, against,
                        peer ? bracket : "[for reference]");
            if (peer && ratio > target) {
                std::printf("  (%s misses its target)\n", what);
                met = false;
            }
        };
        if (instructions[0] > 0 && instructions[k] > 0)
            print("start-up instructions", instructions[0] / instructions[k], Kinds[k].title,
                  InstructionTarget);
        print("peak memory", double(peak[0]) / double(peak[k]), Kinds[k].title, 1.0);
        std::printf("  %-28s %6.3fx %-20s [for reference]\n", "wall time to mapped",
                    Median(mapped[0]) / Median(mapped[k]), Kinds[k].title);
        std::printf("  %-28s %6.3fx %-20s [for reference]\n", "wall time to first paint",
                    Median(painted[0]) / Median(painted[k]), Kinds[k].title);
    }
    return met;
}

} // namespace bench
