#include "snippets/makers.hpp"

#include <gtest/gtest.h>

#include <string>

#include "hostile_inputs.hpp"

namespace {

using namespace std::string_literals;
using snippets::MakeBar;
using snippets::MakeEmailLink;
using snippets::MakeImLink;
using snippets::MakeWebLink;

TEST(Makers, OnTheBoxesInitialTexts)
{
    EXPECT_EQ(MakeWebLink(u"Website Address", u"Link Caption"),
              u"< a href= Website Address >Link Caption< /a>");
    EXPECT_EQ(MakeImLink(u"Your Screen Name"), u"< a href= aol://9293:Your Screen Name >IM Me< /a>");
    EXPECT_EQ(MakeEmailLink(u"Your Screen Name"), u"< a href= mailto:Your Screen Name >E-mail Me< /a>");
    EXPECT_EQ(MakeBar(u"5", u"400"), u"< img src=\"a\" id=! height=5 width=400 datasize=1>");
}

TEST(Makers, OnEmptyTextsGiveTheFixedPiecesRunTogether)
{
    EXPECT_EQ(MakeWebLink(u"", u""), u"< a href=  >< /a>");
    EXPECT_EQ(MakeImLink(u""), u"< a href= aol://9293: >IM Me< /a>");
    EXPECT_EQ(MakeEmailLink(u""), u"< a href= mailto: >E-mail Me< /a>");
    EXPECT_EQ(MakeBar(u"", u""), u"< img src=\"a\" id=! height= width= datasize=1>");
}

TEST(Makers, KeepTheArgumentsApartAndInOrder)
{
    EXPECT_EQ(MakeWebLink(u"http://example.com/", u"My page"),
              u"< a href= http://example.com/ >My page< /a>");
    EXPECT_EQ(MakeBar(u"wide", u"tall"), u"< img src=\"a\" id=! height=wide width=tall datasize=1>");
}

// One maker with its fixed pieces, as a function of one text placed at
// either argument, the other argument fixed.
struct MakerCase {
    const char *name;
    std::u16string (*make)(const std::u16string &);
    std::u16string before;
    std::u16string after;
};

void PrintTo(const MakerCase &c, std::ostream *os)
{
    *os << c.name;
}

const MakerCase kMakers[] = {
    {"WebLinkAddress", [](const std::u16string &t) { return MakeWebLink(t, u"cap"); }, u"< a href= ",
     u" >cap< /a>"},
    {"WebLinkCaption", [](const std::u16string &t) { return MakeWebLink(u"addr", t); }, u"< a href= addr >",
     u"< /a>"},
    {"ImLink", [](const std::u16string &t) { return MakeImLink(t); }, u"< a href= aol://9293:",
     u" >IM Me< /a>"},
    {"EmailLink", [](const std::u16string &t) { return MakeEmailLink(t); }, u"< a href= mailto:",
     u" >E-mail Me< /a>"},
    {"BarHeight", [](const std::u16string &t) { return MakeBar(t, u"9"); }, u"< img src=\"a\" id=! height=",
     u" width=9 datasize=1>"},
    {"BarWidth", [](const std::u16string &t) { return MakeBar(u"9", t); },
     u"< img src=\"a\" id=! height=9 width=", u" datasize=1>"},
};

class MakerKeepsText : public testing::TestWithParam<std::tuple<MakerCase, snippets_test::HostileInput>> {};

TEST_P(MakerKeepsText, UnchangedBetweenItsFixedPieces)
{
    const auto &[maker, input] = GetParam();
    EXPECT_TRUE(maker.make(input.text) == maker.before + input.text + maker.after);
}

INSTANTIATE_TEST_SUITE_P(Hostile, MakerKeepsText,
                         testing::Combine(testing::ValuesIn(kMakers),
                                          testing::ValuesIn(snippets_test::HostileInputs())),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(Makers, SameTextInBothArgumentsOfTheTwoTextMakers)
{
    const auto text = snippets_test::LongText();
    EXPECT_TRUE(MakeWebLink(text, text) == u"< a href= " + text + u" >" + text + u"< /a>");
    EXPECT_TRUE(MakeBar(text, text) ==
                u"< img src=\"a\" id=! height=" + text + u" width=" + text + u" datasize=1>");
}

} // namespace
