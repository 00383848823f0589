/*
 * Runs ParseRichText over a table of short texts and compares the lines of styled runs it returns.
 * Each row gives the markup, whether markup is honoured, and the expected result, built with
 * Styled from the same defaults as the base style. Tags that are unknown, malformed or unmatched
 * are expected to come back as literal text.
 */
#include "platform/core/rich_text.h"

#include <gtest/gtest.h>

namespace {

const Color kBase{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
// The colour that #25F4EE must parse to: each pair of hex digits divided by 255, with full
// opacity.
const Color kTeal{0x25 / 255.f, 0xF4 / 255.f, 0xEE / 255.f, 1};

TextRun Styled(std::string text, bool bold = false, bool italic = false, Color color = kBase,
               float size = 40) {
    return {std::move(text), bold, italic, color, size};
}

struct RichCase {
    const char* name;
    const char* text;
    bool rich;
    // One entry per line of text, each a list of runs. An empty line keeps its place as an entry
    // without runs, so "a\n\nb" gives three entries.
    std::vector<TextLine> expected;
};

class RichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoStyledRuns) {
    // The defaults of Styled repeat these values, so a row spells out only what its tags change.
    const TextRun base = Styled("", false, false, kBase, 40);
    EXPECT_EQ(ParseRichText(GetParam().text, base, GetParam().rich), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichText,
    ::testing::Values(
        RichCase{"Plain", "$25.0", true, {{Styled("$25.0")}}},
        RichCase{"Bold", "a <b>b</b> c", true, {{Styled("a "), Styled("b", true), Styled(" c")}}},
        RichCase{
            "Nested", "<b>x<i>y</i></b>", true, {{Styled("x", true), Styled("y", true, true)}}},
        RichCase{"HexColor",
                 "<color=#25F4EE>1.5K</color>!",
                 true,
                 {{Styled("1.5K", false, false, kTeal), Styled("!")}}},
        RichCase{
            "NamedColor", "<color=red>hot</color>", true, {{Styled("hot", false, false, kRed)}}},
        RichCase{
            "Size", "<size=20>small</size>", true, {{Styled("small", false, false, kBase, 20)}}},
        RichCase{"UnknownTagStays", "<u>x</u>", true, {{Styled("<u>x</u>")}}},
        RichCase{"BadColorStays", "<color=#12>x", true, {{Styled("<color=#12>x")}}},
        RichCase{"StrayCloseStays", "a</b>", true, {{Styled("a</b>")}}},
        RichCase{"LessThanSign", "1 < 2", true, {{Styled("1 < 2")}}},
        RichCase{"PlainWhenNotRich", "<b>x</b>", false, {{Styled("<b>x</b>")}}},
        RichCase{
            "Lines", "Poziom\n<b>żółć</b>", true, {{Styled("Poziom")}, {Styled("żółć", true)}}},
        RichCase{"EmptyLine", "a\n\nb", true, {{Styled("a")}, {}, {Styled("b")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
