/*
 * Checks GenerateCode against expectations written out by hand and against the tests' model in the
 * contract namespace. One table of pairs must give a code and another must give nothing, and both
 * run through the program and the model alike, so a slip in either shows. Further tests walk the
 * colour table, the list headers and the hostile inputs, where the expected result follows from a
 * rule instead of a row.
 */
#include "snippets/code_generator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "contract.hpp"
#include "hostile_inputs.hpp"

namespace contract {
// Found by argument lookup, for the wrappers' test names in failures.
void PrintTo(const Wrap &wrap, std::ostream *os)
{
    *os << snippets_test::Printable(wrap.kind);
}
} // namespace contract

namespace {

using namespace std::string_literals;
using snippets::GenerateCode;

struct CodeCase {
    std::u16string selectCode;
    std::u16string selectVariable;
    std::u16string expected;
};

// Shows the two inputs only, since a failed EXPECT_EQ prints the expected text itself.
void PrintTo(const CodeCase &c, std::ostream *os)
{
    *os << snippets_test::Printable(c.selectCode) << " with " << snippets_test::Printable(c.selectVariable);
}

// The design's examples of each rule, which the tests' model gives too.
const CodeCase kCodes[] = {
    {u"Font Color", u"White", u"< font . color=#FFFFFE>"},
    {u"Background Color", u"White", u"< body . bgcolor=#FFFFFE>"},
    {u"Background Color", u"Blue", u"< body . bgcolor=#0000ff>"},
    {u"Background Color", u"Green", u"< body . bgcolor=#00ff00>"},
    {u"Font Color", u"Green", u"< font . color=#00FF00>"},
    {u"Font Face", u"Arial", u"< font . face=Arial>"},
    {u"Font Face", u"", u"< font . face=>"},
    {u"Font Face", u"Enter Font Here", u"< font . face=Enter Font Here>"},
    {u"Font Size", u"12", u"< font . ptsize=12>"},
    {u"Font Size", u"Red", u"< font . ptsize=Red>"},
    {u"Bold Text", u"Enter Bold Text Here", u"<h7>Enter Bold Text Here</h7>"},
    {u"Bold Text", u" spaced ", u"<h7> spaced </h7>"},
    {u"Highlighted Text", u"look", u"< font . back=#FFFF00>look< font . back=#fffffe>"},
    {u"Italiced Text", u"slant", u"<h3>slant</h3>"},
    {u"Italiced Text", u"-----------Texts-----------", u"<h3>-----------Texts-----------</h3>"},
    {u"Align Left", u"", u"< p . align=Left>"},
    {u"Align Center", u"", u"< p . align=Center>"},
    {u"Align Center", u"Red", u"< p . align=Center>"},
    {u"Align Center", u"anything at all", u"< p . align=Center>"},
    {u"Align Right", u"Enter Font Here", u"< p . align=Right>"},
};

class GenerateCodeGives : public testing::TestWithParam<CodeCase> {};

TEST_P(GenerateCodeGives, TheCodeOfItsRule)
{
    const auto &c = GetParam();
    // The result is an optional compared with a plain string, so an absent code fails the check
    // without being dereferenced.
    EXPECT_EQ(GenerateCode(c.selectCode, c.selectVariable), c.expected);
    EXPECT_EQ(contract::Code(c.selectCode, c.selectVariable), c.expected);
}

// No name generator is given, so the cases are numbered from 0 by their place in kCodes, and a row
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Rules, GenerateCodeGives, testing::ValuesIn(kCodes));

// Every colour of the table under both colour kinds.
TEST(GenerateCode, GivesEachColoursCodes)
{
    // The names and expected codes come from the model's table, not from ColourCodes, so a changed
    // digit in the program's table fails here.
    for (const contract::Colour &colour : contract::Colours) {
        EXPECT_EQ(GenerateCode(u"Font Color", colour.name), contract::Text(colour.font));
        EXPECT_EQ(GenerateCode(u"Background Color", colour.name), contract::Text(colour.background));
    }
}

struct NothingCase {
    // Serves as the test's name, so it must be unique in the table and hold only letters, digits
    // or underscores, as GoogleTest requires.
    const char *name;
    std::u16string selectCode;
    std::u16string selectVariable;
};

void PrintTo(const NothingCase &c, std::ostream *os)
{
    *os << c.name;
}

// Most rows are one small step from a pair that would match: a space, a change of case, another
// spelling. The last needs its s suffix, which keeps the NUL and makes the kind 11 units long; a
// bare literal would stop at the NUL and become Font Color, which with Red does give a code.
const NothingCase kNothing[] = {
    {"FontHeader", u"------------Font------------", u"Red"},
    {"BackgroundHeader", u"---------Background---------", u"Red"},
    {"FontExtrasHeader", u"---------Font Extras--------", u"text"},
    {"AlignmentsHeader", u"---------Alignments---------", u""},
    {"ColorsHeaderAsCode", u"-----------Colors-----------", u"Red"},
    {"VariableEntryAsCode", u"Red", u"Red"},
    {"EmptyCode", u"", u"Red"},
    {"EmptyBoth", u"", u""},
    {"LeadingSpace", u" Font Color", u"Red"},
    {"TrailingSpace", u"Font Color ", u"Red"},
    {"TrailingSpaceOnWrapper", u"Bold Text ", u"x"},
    {"TrailingSpaceOnAlignment", u"Align Left ", u""},
    {"LowerCaseKind", u"font color", u"Red"},
    {"UpperCaseAlignment", u"ALIGN LEFT", u""},
    {"OrdinaryItalicSpelling", u"Italicized Text", u"x"},
    {"ItalicText", u"Italic Text", u"x"},
    {"BritishColour", u"Font Colour", u"Red"},
    {"LowerCaseColour", u"Font Color", u"white"},
    {"UpperCaseColour", u"Background Color", u"RED"},
    {"SpacedColour", u"Font Color", u"Red "},
    {"FontPrompt", u"Font Color", u"Enter Font Here"},
    {"SizePrompt", u"Background Color", u"Enter Font Size Here"},
    {"ColorsHeaderAsValue", u"Font Color", u"-----------Colors-----------"},
    {"EmptyFontColour", u"Font Color", u""},
    {"EmptyBackgroundColour", u"Background Color", u""},
    {"UnlistedColour", u"Font Color", u"Purple"},
    {"NulInKind", u"Font Color\0"s, u"Red"},
};

class GenerateCodeGivesNothing : public testing::TestWithParam<NothingCase> {};

TEST_P(GenerateCodeGivesNothing, ForPairsThatMatchNoRule)
{
    const auto &c = GetParam();
    // Nothing is not the same as an empty code: an optional that holds an empty string would fail
    // this comparison.
    EXPECT_EQ(GenerateCode(c.selectCode, c.selectVariable), std::nullopt);
    EXPECT_EQ(contract::Code(c.selectCode, c.selectVariable), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Pairs, GenerateCodeGivesNothing, testing::ValuesIn(kNothing),
                         [](const auto &info) { return std::string(info.param.name); });

// Reads the program's own lists, so a header added later is covered as long as it begins with a
// hyphen. Red is a listed colour, which leaves the header as the only reason for getting nothing.
TEST(GenerateCode, EveryHeaderOfEitherListGivesNothing)
{
    for (const auto item : snippets::SelectCodeItems) {
        if (item.starts_with(u"-")) {
            EXPECT_EQ(GenerateCode(item, u"Red"), std::nullopt);
        }
    }
    // These headers are passed as the kind although they belong to the other list. As a value
    // under a wrapper, such a header would be kept like any other text.
    for (const auto item : snippets::SelectVariableItems) {
        if (item.starts_with(u"-")) {
            EXPECT_EQ(GenerateCode(item, u"Red"), std::nullopt);
        }
    }
}

class WrapperKeepsValue
    : public testing::TestWithParam<std::tuple<contract::Wrap, snippets_test::HostileInput>> {};

TEST_P(WrapperKeepsValue, UnchangedBetweenItsFixedTexts)
{
    const auto &[wrapper, input] = GetParam();
    const auto code = GenerateCode(wrapper.kind, input.text);
    // Has to be an ASSERT: it leaves the test when there is no code, before the next line
    // dereferences the optional.
    ASSERT_TRUE(code.has_value());
    // Comparing inside EXPECT_TRUE keeps the hostile text itself out of the failure message. The
    // model returns an optional, so this also fails if the model gives nothing.
    EXPECT_TRUE(*code == contract::Code(wrapper.kind, input.text));
}

// Combine pairs every wrapper with every hostile input, so a new entry on either side is tested
// against the whole of the other.
INSTANTIATE_TEST_SUITE_P(Hostile, WrapperKeepsValue,
                         testing::Combine(testing::ValuesIn(contract::Wraps),
                                          testing::ValuesIn(snippets_test::HostileInputs())),
                         [](const auto &info) {
                             const auto code = std::get<0>(info.param).kind;
                             std::string name;
                             for (const char16_t c : code) {
                                 // Spaces are not allowed in test names, so Font Face becomes
                                 // FontFace, and the input's name follows after an underscore. The
                                 // narrowing to char relies on the kinds being plain ASCII.
                                 if (c != u' ')
                                     name += static_cast<char>(c);
                             }
                             return name + "_" + std::get<1>(info.param).name;
                         });

TEST(GenerateCode, AlignmentIgnoresAHostileValue)
{
    // A failed EXPECT_EQ does not end the loop, so the input's name is added to tell which of them
    // failed.
    for (const auto &input : snippets_test::HostileInputs())
        EXPECT_EQ(GenerateCode(u"Align Center", input.text), u"< p . align=Center>") << input.name;
}

} // namespace
