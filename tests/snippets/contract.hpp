// What each snippet operation must give, written from the program's design
// on its own: the colour codes, the wrappers and alignments of Generate
// Code!, and the fixed pieces of the link and bar makers. The tests compare
// the program's operations with this model; it calls none of them, so a
// fault in the code cannot hide in the oracle. No toolkit, so that every
// test build (the fuzzers' too) can use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace contract {

using Text = std::u16string;
using View = std::u16string_view;

struct Colour {
    View name, font, background;
};
// White is FFFFFE in both columns; the backgrounds of blue and green are in
// lower case.
inline constexpr Colour Colours[] = {
    {u"Black", u"< font . color=#000000>", u"< body . bgcolor=#000000>"},
    {u"Blue", u"< font . color=#0000FF>", u"< body . bgcolor=#0000ff>"},
    {u"Green", u"< font . color=#00FF00>", u"< body . bgcolor=#00ff00>"},
    {u"Red", u"< font . color=#FF0000>", u"< body . bgcolor=#FF0000>"},
    {u"Orange", u"< font . color=#FF8800>", u"< body . bgcolor=#FF8800>"},
    {u"Pink", u"< font . color=#FFA5E4>", u"< body . bgcolor=#FFA5E4>"},
    {u"Yellow", u"< font . color=#FFFF00>", u"< body . bgcolor=#FFFF00>"},
    {u"White", u"< font . color=#FFFFFE>", u"< body . bgcolor=#FFFFFE>"},
};

// The kinds that put the value, unchanged, between two fixed texts.
struct Wrap {
    View kind, before, after;
};
inline constexpr Wrap Wraps[] = {
    {u"Font Face", u"< font . face=", u">"},
    {u"Font Size", u"< font . ptsize=", u">"},
    {u"Bold Text", u"<h7>", u"</h7>"},
    {u"Highlighted Text", u"< font . back=#FFFF00>", u"< font . back=#fffffe>"},
    {u"Italiced Text", u"<h3>", u"</h3>"},
};

// The kinds whose code ignores the value.
struct Fixed {
    View kind, code;
};
inline constexpr Fixed Alignments[] = {
    {u"Align Left", u"< p . align=Left>"},
    {u"Align Center", u"< p . align=Center>"},
    {u"Align Right", u"< p . align=Right>"},
};

// Generate Code!'s code for a kind and a value as they stand in the two
// lists' fields, compared whole and case for case; nothing for any other
// pair, headers and prompts included.
inline std::optional<Text> Code(View kind, View value)
{
    using namespace std::string_view_literals;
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

// The makers: their fixed pieces with the user's texts between, nothing
// trimmed, escaped or added.
inline Text WebLink(View address, View caption)
{
    return u"< a href= " + Text(address) + u" >" + Text(caption) + u"< /a>";
}

inline Text ImLink(View screenName)
{
    return u"< a href= aol://9293:" + Text(screenName) + u" >IM Me< /a>";
}

inline Text EmailLink(View screenName)
{
    return u"< a href= mailto:" + Text(screenName) + u" >E-mail Me< /a>";
}

inline Text Bar(View height, View width)
{
    return u"< img src=\"a\" id=! height=" + Text(height) + u" width=" + Text(width) + u" datasize=1>";
}

} // namespace contract
