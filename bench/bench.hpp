// Shared by the benchmarks: inputs, the clock, and the ratios each kind of
// benchmark prints from the collected runs.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

using Text = std::u16string;
using Run = benchmark::BenchmarkReporter::Run;
using Runs = std::map<std::string, Run>;

std::int64_t MonotonicNanoseconds();

// An input of the given size in bytes of UTF-16.
Text Input(std::size_t bytes);

// A run's mean wall time in seconds, and the ratio of two runs' (or -1
// where one is missing).
double Seconds(const Run &run);
double Ratio(const Runs &runs, const std::string &a, const std::string &b);

// The snippet operations beside a plain copy of their input.
void RegisterSnippets();
void PrintSnippetRatios(const Runs &runs);

// Start-up of the main window beside its plain peer and the floors, each in
// a fresh process, measured after the benchmarks. The program re-runs itself with ChildFlag to be one.
constexpr const char *ChildFlag = "--first-paint-of";
int RunChild(int argc, char *argv[], const char *which, int fd);
// Whether the main window met its targets beside its plain peer.
bool PrintStartUpRatios(const char *self);

// A Generate Code! press beside a bare setText.
void RegisterPress();
void PrintPressRatios(const Runs &runs);

// A key in a full box, and refused pastes of 1, 20 and 200 MB.
void RegisterPaste();
void PrintPasteTimes(const Runs &runs);

} // namespace bench
