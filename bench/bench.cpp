// ./dev bench [Google Benchmark options]
//
// Prints each benchmark, then the ratios that matter: every snippet
// operation against a plain copy of its input, the main window's start-up
// against an empty window of the same size (each in a fresh process, with
// its peak memory), and a Generate Code! press against a bare setText.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "fonts.hpp"
#include "form1.hpp"
#include "snippets/code_generator.hpp"
#include "snippets/makers.hpp"
#include "text_bridge.hpp"

// Handed to posix_spawn, so each child gets this process's environment, with the QT_QPA_PLATFORM
// that main may have set.
extern char **environ;

namespace {

using Text = std::u16string;

// The monotonic clock is one for the whole system, so a reading taken in a child can be compared
// with one taken in its parent.
std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// An input of the given size in bytes of UTF-16.
Text Input(std::size_t bytes)
{
    // The pattern is 24 units, or 48 bytes. For 16 bytes the loop appends it once and the cut to 8
    // units leaves <a href= as the input.
    const Text pattern = u"<a href=\"x\">profile</a> ";
    Text text;
    while (text.size() < bytes / 2)
        text += pattern;
    text.resize(bytes / 2);
    return text;
}

// ---- the snippet operations, beside a plain copy -------------------------

template <typename Operation>
void Snippet(benchmark::State &state, Operation operation)
{
    // Built once, outside the timed loop, so that only the operation is measured.
    const Text input = Input(std::size_t(state.range(0)));
    for (auto _ : state) {
        // The result is also destroyed within the iteration, so each side pays for allocating and
        // freeing its text, the plain copy included.
        auto result = operation(input);
        benchmark::DoNotOptimize(result);
    }
    // Throughput counts the bytes of input, not those of the longer or shorter result.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void RegisterSnippets()
{
    // Each size becomes part of the benchmark's name, as in MakeBar/1048576. PrintRatios looks up
    // the largest by that name, so the two must change together.
    const auto sizes = [](benchmark::internal::Benchmark *b) { b->Arg(16)->Arg(1024)->Arg(1 << 20); };
    benchmark::RegisterBenchmark("PlainCopy", [](benchmark::State &s) {
        Snippet(s, [](const Text &t) { return Text(t); });
    })->Apply(sizes);
    benchmark::RegisterBenchmark("GenerateCode", [](benchmark::State &s) {
        Snippet(s, [](const Text &t) { return snippets::GenerateCode(u"Highlighted Text", t); });
    })->Apply(sizes);
    benchmark::RegisterBenchmark("MakeWebLink", [](benchmark::State &s) {
        Snippet(s, [](const Text &t) { return snippets::MakeWebLink(t, u"Link Caption"); });
    })->Apply(sizes);
    benchmark::RegisterBenchmark("MakeImLink", [](benchmark::State &s) {
        Snippet(s, [](const Text &t) { return snippets::MakeImLink(t); });
    })->Apply(sizes);
    benchmark::RegisterBenchmark("MakeEmailLink", [](benchmark::State &s) {
        Snippet(s, [](const Text &t) { return snippets::MakeEmailLink(t); });
    })->Apply(sizes);
    benchmark::RegisterBenchmark("MakeBar", [](benchmark::State &s) {
        Snippet(s, [](const Text &t) { return snippets::MakeBar(t, u"400"); });
    })->Apply(sizes);
}

// ---- start-up to the first paint, each in a fresh process ---------------

constexpr const char *ChildFlag = "--first-paint-of";

// In the child: show the window, and at its first paint write the clock to
// the pipe and leave.
int RunChild(int argc, char *argv[], const char *which, int fd)
{
    QApplication app(argc, argv);
    // Declared after the application, as a QWidget cannot be made before a QApplication exists.
    std::unique_ptr<QWidget> window;
    if (std::strcmp(which, "main") == 0) {
        window = std::make_unique<ui::Form1>();
    } else {
        window = std::make_unique<QWidget>();
        window->setFixedSize(673, 443);
        // The floor for a window that draws any text at all: the font
        // database and one face must be loaded.
        if (std::strcmp(which, "label") == 0)
            new QLabel(QStringLiteral("Dovrik's"), window.get());
    }
    // An event filter sees the paint before the window handles it, so the clock is read not here
    // but from a zero timer, which fires once control is back in the event loop. The seen flag
    // keeps a second paint from starting another timer.
    struct FirstPaint : QObject {
        int fd;
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !seen) {
                seen = true;
                // Once this paint and its children's are done.
                QTimer::singleShot(0, [this] {
                    const std::int64_t now = MonotonicNanoseconds();
                    // A short write ends the child with status 3, which SpawnChild takes as a
                    // failed run.
                    if (write(fd, &now, sizeof now) != sizeof now)
                        std::_Exit(3);
                    // Leaves without running destructors, so taking the window and toolkit down
                    // adds nothing to the peak memory.
                    std::_Exit(0);
                });
            }
            // False lets the event go on to the window; true would swallow it and nothing would be
            // painted.
            return false;
        }
    } probe;
    probe.fd = fd;
    // Installed before show, so that the first paint cannot be missed.
    window->installEventFilter(&probe);
    window->show();
    return app.exec();
}

struct StartUp {
    double seconds;
    long peakKiB;
};

// Runs this program again as a child for one window and waits for it to end. The time runs from
// just before the spawn to the child's own clock reading, so loading the program and its libraries
// counts too.
StartUp SpawnChild(const char *self, const char *which)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    // The child inherits the pipe's write end under the same number, as pipe sets no close-on-exec
    // flag, so passing the number is enough.
    const std::string fd = std::to_string(fds[1]);
    char *args[] = {const_cast<char *>(self), const_cast<char *>(ChildFlag), const_cast<char *>(which),
                    const_cast<char *>(fd.c_str()), nullptr};
    const std::int64_t start = MonotonicNanoseconds();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args, environ) != 0)
        std::abort();
    // The parent must drop its own write end before reading: were it open, a child that died
    // without writing would leave the read waiting for ever instead of returning 0.
    close(fds[1]);
    std::int64_t painted = 0;
    const bool reported = read(fds[0], &painted, sizeof painted) == sizeof painted;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    // wait4 both reaps the child and gives the resource use of that child alone, where getrusage
    // would mix all the children together.
    wait4(pid, &status, 0, &usage);
    // A full reading is not enough: the child must also have exited by itself with status 0.
    // Otherwise the whole benchmark stops.
    if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench: the %s window's process did not report its first paint\n", which);
        std::exit(1);
    }
    // Nanoseconds to seconds: a difference of 250,000,000 gives 0.25. Linux reports ru_maxrss in
    // KiB already.
    return {double(painted - start) / 1e9, usage.ru_maxrss};
}

// Set by main before the benchmarks run, since StartUpToFirstPaint has no other way to learn the
// program's path.
const char *Self = nullptr;

void StartUpToFirstPaint(benchmark::State &state, const char *which)
{
    long peak = 0;
    for (auto _ : state) {
        const StartUp run = SpawnChild(Self, which);
        // The registration asks for manual time, so this value is what counts, not the time the
        // loop took, which includes the child's exit.
        state.SetIterationTime(run.seconds);
        // The counter reports the highest peak of the runs, not their mean.
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peak_KiB"] = double(peak);
}

void RegisterStartUp()
{
    const std::pair<const char *, const char *> windows[] = {{"StartUp/MainWindow", "main"},
                                                             {"StartUp/EmptyWindow", "empty"},
                                                             {"StartUp/OneLabelWindow", "label"}};
    for (const auto &[name, which] : windows) {
        // The library adds the settings to the name, giving
        // StartUp/MainWindow/iterations:20/manual_time. PrintRatios searches for exactly that, so
        // a new count must be changed there too.
        benchmark::RegisterBenchmark(name, StartUpToFirstPaint, which)
            ->UseManualTime()
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
}

// ---- a Generate Code! press, beside a bare setText ----------------------
// A line edit lays its text out when it paints, so both sides run until the
// box has painted the new text: what the user waits for. Both alternate
// between two kinds, so that every press really changes the Code box.

constexpr const char16_t *PressKinds[] = {u"Font Face", u"Font Size"};

void PressGenerateCode(benchmark::State &state)
{
    ui::Form1 window;
    // The controls are found by object name; findChild gives null for a name that no longer
    // exists, and the pointers are used unchecked.
    auto *kind = window.findChild<QComboBox *>("Combo1");
    window.findChild<QComboBox *>("Combo2")->setEditText(ui::ToQString(Input(std::size_t(state.range(0)))));
    auto *button = window.findChild<QPushButton *>("Command1");
    auto *code = window.findChild<QLineEdit *>("Text7");
    const QString kinds[] = {QString::fromUtf16(PressKinds[0]), QString::fromUtf16(PressKinds[1])};
    window.show();
    std::size_t i = 0;
    for (auto _ : state) {
        // i alternates the kind: Font Face on the first press, Font Size on the second, then Font
        // Face again.
        kind->setEditText(kinds[i++ % 2]);
        button->click();
        // repaint paints at once, within the timed iteration. update would only queue a paint, and
        // no event loop runs here to deliver it.
        code->repaint();
    }
}

void PressBareSetText(benchmark::State &state)
{
    // A line edit where the Code box stands, in a window of the same size.
    QWidget window;
    window.setFixedSize(673, 443);
    window.setFont(ui::DefaultWindowFont());
    QLineEdit edit(&window);
    // A line edit holds 32,767 characters by default, which would cut the 524,288 units of the 1
    // MiB input.
    edit.setMaxLength(std::numeric_limits<int>::max());
    edit.setGeometry(40, 104, 177, 27);
    const Text value = Input(std::size_t(state.range(0)));
    // Both results are made before the loop, so generating them is not timed. They are
    // dereferenced untested, so each kind must yield one.
    const QString results[] = {ui::ToQString(*snippets::GenerateCode(PressKinds[0], value)),
                               ui::ToQString(*snippets::GenerateCode(PressKinds[1], value))};
    window.show();
    std::size_t i = 0;
    for (auto _ : state) {
        edit.setText(results[i++ % 2]);
        edit.repaint();
    }
}

void RegisterPress()
{
    for (const int bytes : {1024, 1 << 20}) {
        benchmark::RegisterBenchmark("Press/GenerateCode", PressGenerateCode)
            ->Arg(bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Press/BareSetText", PressBareSetText)
            ->Arg(bytes)
            ->Unit(benchmark::kMicrosecond);
    }
}

// Keeps every run's mean time (and counters) by name, for the ratios.
class Collector : public benchmark::ConsoleReporter {
public:
    // Keyed by the full name with its arguments; a later run of the same name replaces the
    // earlier.
    std::map<std::string, Run> runs;
    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports)
            runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(reports);
    }
};

double Seconds(const benchmark::BenchmarkReporter::Run &run)
{
    // The time is per iteration in the run's own unit, and the multiplier is that unit's count per
    // second: 250 ms / 1000 gives 0.25. Runs in different units can then be compared.
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

void PrintRatios(const Collector &c)
{
    const auto ratio = [&](const std::string &a, const std::string &b) {
        // A benchmark left out, by a filter for instance, gives -1 rather than a division by
        // something absent.
        const auto x = c.runs.find(a), y = c.runs.find(b);
        return x == c.runs.end() || y == c.runs.end() ? -1.0 : Seconds(x->second) / Seconds(y->second);
    };
    std::printf("\nRatios (target in brackets)\n");
    for (const char *op : {"GenerateCode", "MakeWebLink", "MakeImLink", "MakeEmailLink", "MakeBar"}) {
        const std::string name = std::string(op) + "/1048576";
        std::printf("  %-28s %6.2fx a plain copy at 1 MiB   [<= 2]\n", op, ratio(name, "PlainCopy/1048576"));
    }
    // Start-up lines are skipped, not printed as -1, when either run is absent.
    const auto main = c.runs.find("StartUp/MainWindow/iterations:20/manual_time");
    for (const char *floor : {"EmptyWindow", "OneLabelWindow"}) {
        const auto other = c.runs.find(std::string("StartUp/") + floor + "/iterations:20/manual_time");
        if (main == c.runs.end() || other == c.runs.end())
            continue;
        // The first letter tells the two floors apart: only the empty window has a target, the
        // label window is for reference.
        const bool empty = floor[0] == 'E';
        std::printf("  %-28s %6.2fx the %-16s [%s]\n", "start-up to first paint",
                    Seconds(main->second) / Seconds(other->second),
                    empty ? "empty window" : "one-label window", empty ? "<= 1.3" : "for reference");
        // A signed difference in KiB, not a ratio; the target of 5120 is 5 MiB.
        std::printf("  %-28s %+6.0f KiB beside the %-10s [%s]\n", "peak memory",
                    main->second.counters.at("peak_KiB").value - other->second.counters.at("peak_KiB").value,
                    empty ? "empty one" : "one-label one", empty ? "<= 5120" : "for reference");
    }
    for (const char *size : {"1024", "1048576"}) {
        std::printf(
            "  %-28s %6.2fx a bare setText            [<= 1.2]\n",
            (std::string("Generate Code! press, ") + (std::strcmp(size, "1024") == 0 ? "1 KiB" : "1 MiB"))
                .c_str(),
            ratio(std::string("Press/GenerateCode/") + size, std::string("Press/BareSetText/") + size));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // With no display and no platform chosen, Qt draws offscreen. This must be set before either
    // QApplication is made.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The four arguments are those SpawnChild passes: program, flag, window and descriptor. Tested
    // first, so a child does none of the benchmark's own setting up.
    if (argc == 4 && std::strcmp(argv[1], ChildFlag) == 0) {
        // Qt is shown the program name alone, not the child's flag and its values.
        int childArgc = 1;
        return RunChild(childArgc, argv, argv[2], std::atoi(argv[3]));
    }
    Self = argv[0];

    // The press benchmarks make widgets in this process and need it. It also takes Qt's own
    // options out of argv before the benchmark library reads the rest.
    QApplication app(argc, argv);
    RegisterSnippets();
    RegisterStartUp();
    RegisterPress();
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintRatios(collector);
    benchmark::Shutdown();
    return 0;
}
