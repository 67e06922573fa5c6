#include <gtest/gtest.h>

#include "engine/ui/TextMarkup.h"
#include "engine/ui/Utf8.h"

namespace Engine
{
namespace
{

const Color BASE = Color::White();
const Color YELLOW = Color::Yellow();
const Color GREEN{0.0f, 128.0f / 255.0f, 0.0f, 1.0f};

struct MarkupCase
{
    const char* text;
    std::vector<TextRun> runs;
};

class TextMarkupCases : public ::testing::TestWithParam<MarkupCase>
{
};

TEST_P(TextMarkupCases, ParsesIntoRuns)
{
    const MarkupCase& c = GetParam();
    EXPECT_EQ(TextMarkup::Parse(c.text, BASE), c.runs) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Markup, TextMarkupCases,
    ::testing::Values(MarkupCase{"plain", {{"plain", BASE}}},
                      MarkupCase{"a <color=yellow>b</color> c", {{"a ", BASE}, {"b", YELLOW}, {" c", BASE}}},
                      // The found-sword message: CJK text with named colours.
                      MarkupCase{
                          "\xE4\xBD\xA0 <color=yellow>X</color> <color=green>[\xE6\x9B\xB4]</color>",
                          {{"\xE4\xBD\xA0 ", BASE}, {"X", YELLOW}, {" ", BASE}, {"[\xE6\x9B\xB4]", GREEN}}},
                      MarkupCase{"<color=#FF000080>r</color>", {{"r", Color(1, 0, 0, 128.0f / 255.0f)}}},
                      MarkupCase{"<color=\"#00FF00\">g</color>", {{"g", Color(0, 1, 0, 1)}}},
                      MarkupCase{"<color=red><b>x</b></color>y", {{"x", Color::Red(), true}, {"y", BASE}}},
                      MarkupCase{"<size=30>big</size>", {{"big", BASE, false, false, 30}}},
                      // Not markup: shown as it stands.
                      MarkupCase{"a < b > c", {{"a < b > c", BASE}}},
                      MarkupCase{"</color>x", {{"</color>x", BASE}}},
                      MarkupCase{"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", BASE}}},
                      MarkupCase{"<color=#12>x", {{"<color=#12>x", BASE}}},
                      // A tag left open runs to the end.
                      MarkupCase{"<i>open", {{"open", BASE, false, true}}}, MarkupCase{"", {}}));

TEST(TextMarkup, StripsOnlyRecognisedTags)
{
    EXPECT_EQ(TextMarkup::StripTags("<color=red>a</color> <x> <b>b</b>"), "a <x> b");
}

TEST(Utf8Text, MalformedBytesBecomeReplacementCharacters)
{
    // A lone continuation byte, a truncated sequence at the end, an overlong encoding.
    const std::string bad = "a\x80z\xC0\xAF\xE4\xBD";
    const std::string clean = Utf8::Sanitize(bad);
    std::size_t i = 0;
    std::vector<char32_t> points;
    while (i < clean.size())
        points.push_back(Utf8::Next(clean, i));
    EXPECT_EQ(points, (std::vector<char32_t>{U'a', Utf8::REPLACEMENT, U'z', Utf8::REPLACEMENT,
                                             Utf8::REPLACEMENT, Utf8::REPLACEMENT, Utf8::REPLACEMENT}));
    EXPECT_EQ(Utf8::CodePointCount("\xE4\xBD\xA0\xE5\xA5\xBD!"), 3u);
    std::string text = "a\xE4\xBD\xA0";
    Utf8::PopBack(text);
    EXPECT_EQ(text, "a");
    EXPECT_EQ(Utf8::Prefix("\xE4\xBD\xA0\xE5\xA5\xBD", 1), "\xE4\xBD\xA0");
    EXPECT_TRUE(Utf8::IsWide(U'\x4F60'));
    EXPECT_FALSE(Utf8::IsWide(U'a'));
}

} // namespace
} // namespace Engine
