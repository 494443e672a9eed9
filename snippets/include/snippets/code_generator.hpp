// Generate Code!: turns the texts of the Select Code and Select Variable
// fields into one formatting code, or into nothing.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "snippets/pick_lists.hpp"

namespace snippets {

using Text = std::u16string;

// The kinds that look the value up in the colour table, and which column
// of it they take.
struct ColourKind {
    TextView selectCode;
    TextView ColourCode::*column;
};

inline constexpr std::array<ColourKind, 2> ColourKinds = {{
    {u"Font Color"sv, &ColourCode::fontColor},
    {u"Background Color"sv, &ColourCode::backgroundColor},
}};

// The kinds that put the value, whatever it holds, between two fixed texts.
struct Wrapper {
    TextView selectCode;
    TextView before;
    TextView after;
};

inline constexpr std::array<Wrapper, 5> Wrappers = {{
    {u"Font Face"sv, u"< font . face="sv, u">"sv},
    {u"Font Size"sv, u"< font . ptsize="sv, u">"sv},
    {u"Bold Text"sv, u"<h7>"sv, u"</h7>"sv},
    {u"Highlighted Text"sv, u"< font . back=#FFFF00>"sv, u"< font . back=#fffffe>"sv},
    {u"Italiced Text"sv, u"<h3>"sv, u"</h3>"sv},
}};

// The kinds that ignore the value and always give the same code.
struct FixedCode {
    TextView selectCode;
    TextView code;
};

inline constexpr std::array<FixedCode, 3> AlignmentCodes = {{
    {u"Align Left"sv, u"< p . align=Left>"sv},
    {u"Align Center"sv, u"< p . align=Center>"sv},
    {u"Align Right"sv, u"< p . align=Right>"sv},
}};

// Both texts are compared whole and case-sensitively, nothing trimmed. A
// pair that matches no rule gives nothing, and the caller leaves the Code
// box as it was.
std::optional<Text> GenerateCode(TextView selectCode, TextView selectVariable);

} // namespace snippets
