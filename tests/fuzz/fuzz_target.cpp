// libFuzzer target for one snippet operation, chosen at build time by
// FUZZ_OPERATION (its place in the Operation list below). The input is read as UTF-16 code units: the first
// picks where the rest splits into the operation's two texts. Every result is checked against the exact
// contract, the tests' own model of the operations (contract.hpp).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "snippets/code_generator.hpp"
#include "snippets/makers.hpp"

#include "contract.hpp"

namespace {

using Text = std::u16string;

[[noreturn]] void Violation(const char *what)
{
    std::fprintf(stderr, "contract violated: %s\n", what);
    std::abort();
}

std::pair<Text, Text> Split(const std::uint8_t *data, std::size_t size)
{
    Text units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    if (units.empty())
        return {};
    const std::size_t rest = units.size() - 1;
    const std::size_t cut = units[0] % (rest + 1);
    return {units.substr(1, cut), units.substr(1 + cut)};
}

} // namespace

enum Operation { GenerateCode, MakeWebLink, MakeImLink, MakeEmailLink, MakeBar };
constexpr Operation Fuzzed = static_cast<Operation>(FUZZ_OPERATION);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [first, second] = Split(data, size);
    const Text both = first + second;
    if constexpr (Fuzzed == GenerateCode) {
        if (snippets::GenerateCode(first, second) != contract::Code(first, second))
            Violation("GenerateCode");
    } else if constexpr (Fuzzed == MakeWebLink) {
        if (snippets::MakeWebLink(first, second) != contract::WebLink(first, second))
            Violation("MakeWebLink");
    } else if constexpr (Fuzzed == MakeImLink) {
        if (snippets::MakeImLink(both) != contract::ImLink(both))
            Violation("MakeImLink");
    } else if constexpr (Fuzzed == MakeEmailLink) {
        if (snippets::MakeEmailLink(both) != contract::EmailLink(both))
            Violation("MakeEmailLink");
    } else if constexpr (Fuzzed == MakeBar) {
        if (snippets::MakeBar(first, second) != contract::Bar(first, second))
            Violation("MakeBar");
    }
    return 0;
}
