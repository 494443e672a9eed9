// ./dev bench [Google Benchmark options]
//
// Prints each benchmark, then the ratios that matter: every snippet
// operation against a plain copy of its input, the main window's start-up
// against its plain peer and the floors (each in a fresh process, with its
// peak memory, and its instruction count where valgrind is installed), and a
// Generate Code! press against a bare setText.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench.hpp"

namespace {

// Keeps every run (mean time and counters) by name, for the ratios.
class Collector : public benchmark::ConsoleReporter {
public:
    bench::Runs runs;
    void ReportRuns(const std::vector<Run> &reports) override
    {
        for (const Run &run : reports)
            runs[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(reports);
    }
};

} // namespace

namespace bench {

std::int64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

Text Input(std::size_t bytes)
{
    const Text pattern = u"<a href=\"x\">profile</a> ";
    Text text;
    while (text.size() < bytes / 2)
        text += pattern;
    text.resize(bytes / 2);
    return text;
}

double Seconds(const Run &run)
{
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

double Ratio(const Runs &runs, const std::string &a, const std::string &b)
{
    const auto x = runs.find(a), y = runs.find(b);
    return x == runs.end() || y == runs.end() ? -1.0 : Seconds(x->second) / Seconds(y->second);
}

} // namespace bench

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], bench::ChildFlag) == 0) {
        int childArgc = 1;
        return bench::RunChild(childArgc, argv, argv[2], std::atoi(argv[3]));
    }

    QApplication app(argc, argv);
    bench::RegisterSnippets();
    bench::RegisterPress();
    bench::RegisterPaste();
    benchmark::Initialize(&argc, argv);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    std::printf("\nRatios (target in brackets)\n");
    bench::PrintSnippetRatios(collector.runs);
    bench::PrintPressRatios(collector.runs);
    bench::PrintPasteTimes(collector.runs);
    const bool met = bench::PrintStartUpRatios(argv[0]);
    benchmark::Shutdown();
    if (!met) {
        std::fprintf(stderr, "bench: start-up missed its targets beside its plain peer (above)\n");
        return 1;
    }
    return 0;
}
