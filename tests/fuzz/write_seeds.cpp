// Writes the fuzzers' seed corpus: every pair of list entries, and every
// entry and colour name alone, in the fuzzers' input form (a split code
// unit, then the two texts, little-endian UTF-16).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "snippets/code_generator.hpp"
#include "snippets/pick_lists.hpp"

namespace {

void Write(const std::filesystem::path &file, std::u16string_view first, std::u16string_view second)
{
    std::u16string units;
    units += static_cast<char16_t>(first.size());
    units += first;
    units += second;
    std::ofstream out(file, std::ios::binary);
    for (const char16_t unit : units) {
        out.put(static_cast<char>(unit & 0xFF));
        out.put(static_cast<char>(unit >> 8));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_seeds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    std::vector<std::u16string_view> texts(snippets::SelectCodeItems.begin(),
                                           snippets::SelectCodeItems.end());
    texts.insert(texts.end(), snippets::SelectVariableItems.begin(), snippets::SelectVariableItems.end());
    for (const auto &colour : snippets::ColourCodes)
        texts.push_back(colour.name);

    int n = 0;
    for (const auto code : snippets::SelectCodeItems) {
        for (const auto variable : snippets::SelectVariableItems)
            Write(dir / ("pair-" + std::to_string(n++)), code, variable);
    }
    for (const auto text : texts)
        Write(dir / ("text-" + std::to_string(n++)), text, u"");
    return 0;
}
