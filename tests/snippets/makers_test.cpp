/*
 * Checks the link and bar makers in two stages. The first test holds the makers and the contract
 * model to the same literal texts, so the model is proven on small cases before anything relies on
 * it. The parameterised test then compares maker with model on hostile texts, for which no
 * expected literal is written out. A last test fills both arguments of the two-text makers with
 * the long text.
 */
#include "snippets/makers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "contract.hpp"
#include "hostile_inputs.hpp"

namespace {

using namespace std::string_literals;
using snippets::MakeBar;
using snippets::MakeEmailLink;
using snippets::MakeImLink;
using snippets::MakeWebLink;

// The design's own examples, which hold for the code and for the tests'
// model of it alike.
struct Example {
    // A plain function pointer, so the lambdas put here must capture nothing. A maker of one text
    // is wrapped in a lambda that ignores the second argument.
    std::u16string (*make)(const std::u16string &, const std::u16string &);
    // Takes views, which lets contract::WebLink and contract::Bar stand in the table without a
    // wrapper; the strings of a row convert at the call.
    std::u16string (*model)(contract::View, contract::View);
    std::u16string first, second, expected;
};

// In the empty web link the two spaces after "href=" are both fixed: one ends the opening piece,
// the other starts " >". The rows with different texts, such as height "wide" and width "tall",
// fail if the arguments are swapped.
const Example kExamples[] = {
    // On the boxes' initial texts.
    {[](const auto &a, const auto &c) { return MakeWebLink(a, c); }, contract::WebLink, u"Website Address",
     u"Link Caption", u"< a href= Website Address >Link Caption< /a>"},
    {[](const auto &n, const auto &) { return MakeImLink(n); },
     [](auto n, auto) { return contract::ImLink(n); }, u"Your Screen Name", u"",
     u"< a href= aol://9293:Your Screen Name >IM Me< /a>"},
    {[](const auto &n, const auto &) { return MakeEmailLink(n); },
     [](auto n, auto) { return contract::EmailLink(n); }, u"Your Screen Name", u"",
     u"< a href= mailto:Your Screen Name >E-mail Me< /a>"},
    {[](const auto &h, const auto &w) { return MakeBar(h, w); }, contract::Bar, u"5", u"400",
     u"< img src=\"a\" id=! height=5 width=400 datasize=1>"},
    // On empty texts: the fixed pieces run together.
    {[](const auto &a, const auto &c) { return MakeWebLink(a, c); }, contract::WebLink, u"", u"",
     u"< a href=  >< /a>"},
    {[](const auto &n, const auto &) { return MakeImLink(n); },
     [](auto n, auto) { return contract::ImLink(n); }, u"", u"", u"< a href= aol://9293: >IM Me< /a>"},
    {[](const auto &n, const auto &) { return MakeEmailLink(n); },
     [](auto n, auto) { return contract::EmailLink(n); }, u"", u"", u"< a href= mailto: >E-mail Me< /a>"},
    {[](const auto &h, const auto &w) { return MakeBar(h, w); }, contract::Bar, u"", u"",
     u"< img src=\"a\" id=! height= width= datasize=1>"},
    // The arguments kept apart and in order.
    {[](const auto &a, const auto &c) { return MakeWebLink(a, c); }, contract::WebLink,
     u"http://example.com/", u"My page", u"< a href= http://example.com/ >My page< /a>"},
    {[](const auto &h, const auto &w) { return MakeBar(h, w); }, contract::Bar, u"wide", u"tall",
     u"< img src=\"a\" id=! height=wide width=tall datasize=1>"},
};

TEST(Makers, GiveTheDesignsExamples)
{
    for (const Example &example : kExamples) {
        EXPECT_EQ(example.make(example.first, example.second), example.expected);
        EXPECT_EQ(example.model(example.first, example.second), example.expected);
    }
}

// One maker as a function of one text placed at either argument, the other
// argument fixed, beside what the tests' model gives for it.
struct MakerCase {
    const char *name;
    std::u16string (*make)(const std::u16string &);
    std::u16string (*model)(const std::u16string &);
};

// GoogleTest finds this through the namespace of MakerCase and shows the name instead of the raw
// bytes of the struct.
void PrintTo(const MakerCase &c, std::ostream *os)
{
    *os << c.name;
}

// The fixed argument differs from the hostile texts, so a text put in the wrong place shows. With
// "  Red  ", WebLinkAddress must give "< a href=   Red   >cap< /a>", the outer spaces kept.
const MakerCase kMakers[] = {
    {"WebLinkAddress", [](const std::u16string &t) { return MakeWebLink(t, u"cap"); },
     [](const std::u16string &t) { return contract::WebLink(t, u"cap"); }},
    {"WebLinkCaption", [](const std::u16string &t) { return MakeWebLink(u"addr", t); },
     [](const std::u16string &t) { return contract::WebLink(u"addr", t); }},
    {"ImLink", [](const std::u16string &t) { return MakeImLink(t); },
     [](const std::u16string &t) { return contract::ImLink(t); }},
    {"EmailLink", [](const std::u16string &t) { return MakeEmailLink(t); },
     [](const std::u16string &t) { return contract::EmailLink(t); }},
    {"BarHeight", [](const std::u16string &t) { return MakeBar(t, u"9"); },
     [](const std::u16string &t) { return contract::Bar(t, u"9"); }},
    {"BarWidth", [](const std::u16string &t) { return MakeBar(u"9", t); },
     [](const std::u16string &t) { return contract::Bar(u"9", t); }},
};

class MakerKeepsText : public testing::TestWithParam<std::tuple<MakerCase, snippets_test::HostileInput>> {};

TEST_P(MakerKeepsText, UnchangedBetweenItsFixedPieces)
{
    const auto &[maker, input] = GetParam();
    // EXPECT_EQ would print both texts on failure, over a million code units each for the longest
    // input; a bare comparison keeps the report short.
    EXPECT_TRUE(maker.make(input.text) == maker.model(input.text));
}

// Six makers by eleven inputs give 66 tests.
INSTANTIATE_TEST_SUITE_P(Hostile, MakerKeepsText,
                         testing::Combine(testing::ValuesIn(kMakers),
                                          testing::ValuesIn(snippets_test::HostileInputs())),
                         [](const auto &info) {
                             // Gives names such as WebLinkAddress_Nul. GoogleTest needs them
                             // unique and made of letters, digits and underscores, which binds the
                             // name fields of both tables.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(Makers, SameTextInBothArgumentsOfTheTwoTextMakers)
{
    const auto text = snippets_test::LongText();
    // The result is twice 1,048,576 code units plus 17 fixed ones.
    EXPECT_TRUE(MakeWebLink(text, text) == contract::WebLink(text, text));
    EXPECT_TRUE(MakeBar(text, text) == contract::Bar(text, text));
}

} // namespace
