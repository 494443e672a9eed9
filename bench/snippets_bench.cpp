// The snippet operations, beside a plain copy of their input.
#include <cstdio>

#include "bench.hpp"
#include "snippets/code_generator.hpp"
#include "snippets/makers.hpp"

namespace bench {

namespace {

// Times one operation on an input of the size given as the benchmark's argument. The input is
// built before the loop and passed by reference, so a copy is counted only where the operation
// makes one.
template <typename Operation>
void Snippet(benchmark::State &state, Operation operation)
{
    const Text input = Input(std::size_t(state.range(0)));
    for (auto _ : state) {
        auto result = operation(input);
        // Keeps the compiler from dropping a result that nothing else reads, and with it the work
        // being timed.
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

} // namespace

void RegisterSnippets()
{
    // The sizes are in bytes: 16, 1 KiB and 1 MiB, or 8, 512 and 524,288 units of text.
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

void PrintSnippetRatios(const Runs &runs)
{
    for (const char *op : {"GenerateCode", "MakeWebLink", "MakeImLink", "MakeEmailLink", "MakeBar"}) {
        // The suffix is the largest size registered above, 1 << 20. If that changes, the lookup
        // finds nothing and Ratio gives -1. An operation taking 150 microseconds against a copy's
        // 100 prints 1.50x.
        const std::string name = std::string(op) + "/1048576";
        std::printf("  %-28s %6.2fx a plain copy at 1 MiB   [<= 2]\n", op,
                    Ratio(runs, name, "PlainCopy/1048576"));
    }
}

} // namespace bench
