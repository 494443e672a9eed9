// libFuzzer target for one snippet operation, chosen at build time by
// FUZZ_OPERATION (its place in the Operation list below). The input is read as UTF-16 code units: the first
// picks where the rest splits into the operation's two texts. Every result is checked against the exact
// contract, written out here on its own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "snippets/code_generator.hpp"
#include "snippets/makers.hpp"

namespace {

using namespace std::string_view_literals;
using Text = std::u16string;
using View = std::u16string_view;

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

struct Colour {
    View name, font, background;
};
constexpr Colour Colours[] = {
    {u"Black", u"< font . color=#000000>", u"< body . bgcolor=#000000>"},
    {u"Blue", u"< font . color=#0000FF>", u"< body . bgcolor=#0000ff>"},
    {u"Green", u"< font . color=#00FF00>", u"< body . bgcolor=#00ff00>"},
    {u"Red", u"< font . color=#FF0000>", u"< body . bgcolor=#FF0000>"},
    {u"Orange", u"< font . color=#FF8800>", u"< body . bgcolor=#FF8800>"},
    {u"Pink", u"< font . color=#FFA5E4>", u"< body . bgcolor=#FFA5E4>"},
    {u"Yellow", u"< font . color=#FFFF00>", u"< body . bgcolor=#FFFF00>"},
    {u"White", u"< font . color=#FFFFFE>", u"< body . bgcolor=#FFFFFE>"},
};
struct Wrap {
    View kind, before, after;
};
constexpr Wrap Wraps[] = {
    {u"Font Face", u"< font . face=", u">"},
    {u"Font Size", u"< font . ptsize=", u">"},
    {u"Bold Text", u"<h7>", u"</h7>"},
    {u"Highlighted Text", u"< font . back=#FFFF00>", u"< font . back=#fffffe>"},
    {u"Italiced Text", u"<h3>", u"</h3>"},
};
struct Fixed {
    View kind, code;
};
constexpr Fixed Alignments[] = {
    {u"Align Left", u"< p . align=Left>"},
    {u"Align Center", u"< p . align=Center>"},
    {u"Align Right", u"< p . align=Right>"},
};

[[maybe_unused]] std::optional<Text> Expected(View kind, View value)
{
    for (const bool background : {false, true}) {
        if (kind == (background ? u"Background Color"sv : u"Font Color"sv)) {
            for (const Colour &colour : Colours) {
                if (value == colour.name)
                    return Text(background ? colour.background : colour.font);
            }
            return std::nullopt;
        }
    }
    for (const Wrap &wrap : Wraps) {
        if (kind == wrap.kind)
            return Text(wrap.before) + Text(value) + Text(wrap.after);
    }
    for (const Fixed &fixed : Alignments) {
        if (kind == fixed.kind)
            return Text(fixed.code);
    }
    return std::nullopt;
}

[[maybe_unused]] Text Around(View before, View text, View after)
{
    return Text(before) + Text(text) + Text(after);
}

} // namespace

enum Operation { GenerateCode, MakeWebLink, MakeImLink, MakeEmailLink, MakeBar };
constexpr Operation Fuzzed = static_cast<Operation>(FUZZ_OPERATION);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto [first, second] = Split(data, size);
    const Text both = first + second;
    if constexpr (Fuzzed == GenerateCode) {
        if (snippets::GenerateCode(first, second) != Expected(first, second))
            Violation("GenerateCode");
    } else if constexpr (Fuzzed == MakeWebLink) {
        if (snippets::MakeWebLink(first, second) != Around(u"< a href= ", first, u" >") + second + u"< /a>")
            Violation("MakeWebLink");
    } else if constexpr (Fuzzed == MakeImLink) {
        if (snippets::MakeImLink(both) != Around(u"< a href= aol://9293:", both, u" >IM Me< /a>"))
            Violation("MakeImLink");
    } else if constexpr (Fuzzed == MakeEmailLink) {
        if (snippets::MakeEmailLink(both) != Around(u"< a href= mailto:", both, u" >E-mail Me< /a>"))
            Violation("MakeEmailLink");
    } else if constexpr (Fuzzed == MakeBar) {
        if (snippets::MakeBar(first, second) !=
            Around(u"< img src=\"a\" id=! height=", first, u" width=") + second + u" datasize=1>")
            Violation("MakeBar");
    }
    return 0;
}
