// The entries of the Select Code and Select Variable lists, and the colour
// table behind the two colour kinds. Constant data, shared by the generator
// and by the window that shows the lists.
#pragma once

#include <array>
#include <string_view>

namespace snippets {

using namespace std::string_view_literals;

// Every text the program handles is UTF-16, the toolkit's own string form,
// so a box's text reaches the generator code unit for code unit.
using TextView = std::u16string_view;

// The Select Code list, in the order it is shown. Headers are ordinary
// entries that the generator does not recognise.
inline constexpr std::array<TextView, 14> SelectCodeItems = {
    u"------------Font------------"sv,
    u"Font Color"sv,
    u"Font Face"sv,
    u"Font Size"sv,
    u"---------Background---------"sv,
    u"Background Color"sv,
    u"---------Font Extras--------"sv,
    u"Bold Text"sv,
    u"Highlighted Text"sv,
    u"Italiced Text"sv,
    u"---------Alignments---------"sv,
    u"Align Left"sv,
    u"Align Center"sv,
    u"Align Right"sv,
};

// The Select Variable list, in the order it is shown. Prompts name what the
// user is to type in the list's field in their place.
inline constexpr std::array<TextView, 17> SelectVariableItems = {
    u"-----------Colors-----------"sv,
    u"Black"sv,
    u"Blue"sv,
    u"Green"sv,
    u"Red"sv,
    u"Orange"sv,
    u"Pink"sv,
    u"White"sv,
    u"Yellow"sv,
    u"-----------Sizes-----------"sv,
    u"Enter Font Size Here"sv,
    u"-----------Fonts-----------"sv,
    u"Enter Font Here"sv,
    u"-----------Texts-----------"sv,
    u"Enter Bold Text Here"sv,
    u"Enter Highlighted Text Here"sv,
    u"Enter Italiced Text Here"sv,
};

struct ColourCode {
    TextView name;
    TextView fontColor;
    TextView backgroundColor;
};

// White is FFFFFE on purpose; the blue and green background codes are in
// lower case on purpose.
inline constexpr std::array<ColourCode, 8> ColourCodes = {{
    {u"Black"sv, u"< font . color=#000000>"sv, u"< body . bgcolor=#000000>"sv},
    {u"Blue"sv, u"< font . color=#0000FF>"sv, u"< body . bgcolor=#0000ff>"sv},
    {u"Green"sv, u"< font . color=#00FF00>"sv, u"< body . bgcolor=#00ff00>"sv},
    {u"Red"sv, u"< font . color=#FF0000>"sv, u"< body . bgcolor=#FF0000>"sv},
    {u"Orange"sv, u"< font . color=#FF8800>"sv, u"< body . bgcolor=#FF8800>"sv},
    {u"Pink"sv, u"< font . color=#FFA5E4>"sv, u"< body . bgcolor=#FFA5E4>"sv},
    {u"Yellow"sv, u"< font . color=#FFFF00>"sv, u"< body . bgcolor=#FFFF00>"sv},
    {u"White"sv, u"< font . color=#FFFFFE>"sv, u"< body . bgcolor=#FFFFFE>"sv},
}};

} // namespace snippets
