/*
 * Pins the two pick lists item by item and ties the colour table to the variable list. The
 * expected lists are written out here, with headers built from their hyphen counts, and compared
 * whole, so a missing, extra, moved or respelt item fails.
 */
#include "snippets/pick_lists.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A header of the lists: a run of hyphens, a word, a run of hyphens.
std::u16string Header(std::size_t before, const std::u16string &word, std::size_t after)
{
    // Header(2, u"Font", 1) gives "--Font-"; the two runs are counted apart because they can
    // differ.
    return std::u16string(before, u'-') + word + std::u16string(after, u'-');
}

// Copies a list into the type of the expected values, so that EXPECT_EQ compares length, order and
// text.
template <typename List>
std::vector<std::u16string> ToVector(const List &list)
{
    return {list.begin(), list.end()};
}

TEST(PickLists, SelectCodeItemsInOrder)
{
    // The Font Extras header is uneven, with 9 hyphens before and 8 after.
    const std::vector<std::u16string> expected = {
        Header(12, u"Font", 12),
        u"Font Color",
        u"Font Face",
        u"Font Size",
        Header(9, u"Background", 9),
        u"Background Color",
        Header(9, u"Font Extras", 8),
        u"Bold Text",
        u"Highlighted Text",
        u"Italiced Text",
        Header(9, u"Alignments", 9),
        u"Align Left",
        u"Align Center",
        u"Align Right",
    };
    EXPECT_EQ(ToVector(snippets::SelectCodeItems), expected);
}

TEST(PickLists, SelectVariableItemsInOrder)
{
    // White comes before Yellow here, the reverse of their order in contract::Colours.
    const std::vector<std::u16string> expected = {
        Header(11, u"Colors", 11),
        u"Black",
        u"Blue",
        u"Green",
        u"Red",
        u"Orange",
        u"Pink",
        u"White",
        u"Yellow",
        Header(11, u"Sizes", 11),
        u"Enter Font Size Here",
        Header(11, u"Fonts", 11),
        u"Enter Font Here",
        Header(11, u"Texts", 11),
        u"Enter Bold Text Here",
        u"Enter Highlighted Text Here",
        u"Enter Italiced Text Here",
    };
    EXPECT_EQ(ToVector(snippets::SelectVariableItems), expected);
}

TEST(PickLists, ColourNamesAreTheColourEntriesOfTheVariableList)
{
    // Every colour the generator knows can be chosen from the list, in the
    // list's own spelling.
    for (const auto &colour : snippets::ColourCodes) {
        // The match is exact, case included; std::find returns end() for a colour the list lacks.
        EXPECT_NE(std::find(snippets::SelectVariableItems.begin(), snippets::SelectVariableItems.end(),
                            colour.name),
                  snippets::SelectVariableItems.end())
            << std::string(colour.name.begin(), colour.name.end());
    }
}

} // namespace
