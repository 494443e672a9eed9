// Texts that must pass through every operation code unit for code unit.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace snippets_test {

struct HostileInput {
    const char *name;
    std::u16string text;
};

// Readable test names and failure messages: ASCII as it is, anything else
// as an escape.
inline std::string Printable(std::u16string_view text)
{
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

inline void PrintTo(const HostileInput &input, std::ostream *os)
{
    *os << input.name;
}

inline std::u16string LongText()
{
    // 1 Mi code units of a pattern that mixes mark-up, quotes, controls,
    // a surrogate pair and right-to-left letters.
    const std::u16string pattern = u"<a href=\"x\">\u05E9\u05DC\u05D5\u05DD \U0001F600\x7F\t\r\n</a>";
    std::u16string text;
    text.reserve(1u << 20);
    while (text.size() < (1u << 20))
        text += pattern;
    text.resize(1u << 20);
    return text;
}

inline std::vector<HostileInput> HostileInputs()
{
    using namespace std::string_literals;
    return {
        {"Empty", u""s},
        {"MarkUpAndQuotes", u"<>\""s},
        {"Nul", u"a\0b"s},
        {"OnlyNul", u"\0"s},
        {"Delete", u"\x7F"s},
        {"UnpairedHighSurrogate", u"x\xD800y"s},
        {"UnpairedLowSurrogate", u"\xDC00"s},
        {"ByteOrderMark", u"\xFEFFlead"s},
        {"RightToLeft", u"\u202E\u05E9\u05DC\u05D5\u05DD"s},
        {"SurroundingSpaces", u"  Red  "s},
        {"OneMebiCodeUnits", LongText()},
    };
}

} // namespace snippets_test
