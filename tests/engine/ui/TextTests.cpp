#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Text.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/PrintableText.h"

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

// Test names show the markup, not its bytes.
void PrintTo(const MarkupCase& c, std::ostream* out)
{
    *out << Testing::PrintableText(c.text);
}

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
    ::testing::Values(
        MarkupCase{"plain", {{"plain", BASE}}},
        MarkupCase{"a <color=yellow>b</color> c", {{"a ", BASE}, {"b", YELLOW}, {" c", BASE}}},
        // The found-sword message: CJK text with named colours.
        MarkupCase{"\xE4\xBD\xA0 <color=yellow>X</color> <color=green>[\xE6\x9B\xB4]</color>",
                   {{"\xE4\xBD\xA0 ", BASE}, {"X", YELLOW}, {" ", BASE}, {"[\xE6\x9B\xB4]", GREEN}}},
        MarkupCase{"<color=#FF000080>r</color>", {{"r", Color(1, 0, 0, 128.0f / 255.0f)}}},
        MarkupCase{"<color=\"#00FF00\">g</color>", {{"g", Color(0, 1, 0, 1)}}},
        MarkupCase{"<color=red><b>x</b></color>y", {{"x", Color::Red(), true}, {"y", BASE}}},
        MarkupCase{"<size=30>big</size>", {{"big", BASE, false, false, 30}}},
        // Not markup: shown as it stands.
        MarkupCase{"a < b > c", {{"a < b > c", BASE}}}, MarkupCase{"</color>x", {{"</color>x", BASE}}},
        MarkupCase{"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", BASE}}},
        MarkupCase{"<color=#12>x", {{"<color=#12>x", BASE}}},
        // A tag left open runs to the end.
        MarkupCase{"<i>open", {{"open", BASE, false, true}}}, MarkupCase{"", {}},
        // A '<' before the tag's own is text; the tag after it still counts.
        MarkupCase{"<<b>x", {{"<", BASE}, {"x", BASE, true}}},
        MarkupCase{"<color=<b>x</b>", {{"<color=", BASE}, {"x", BASE, true}}},
        // A tag is at most 64 bytes between its brackets.
        MarkupCase{"<size=00000000000000000000000000000000000000000000000000000000030>x",
                   {{"x", BASE, false, false, 30}}},
        MarkupCase{"<size=000000000000000000000000000000000000000000000000000000000030>x",
                   {{"<size=000000000000000000000000000000000000000000000000000000000030>x", BASE}}},
        // Markup that happens to name the base colour keeps it when the base changes.
        MarkupCase{"a<color=white>b</color>", {{"a", BASE}, {"b", BASE}}}));

// However many tags are left open, each byte is looked at a bounded number of times: text that
// re-scanned to the end from every '<' would take minutes on a long message.
TEST(TextMarkup, ParsesInOnePassWhateverIsLeftOpen)
{
    auto repeat = [](std::string_view piece, std::size_t bytes)
    {
        std::string text;
        while (text.size() < bytes)
            text += piece;
        return text;
    };
    const std::size_t SIZE = 256 * 1024;
    for (const std::string& text : {repeat("<color=", SIZE), repeat("<", SIZE), repeat("<b", SIZE),
                                    repeat("<x> ", SIZE), repeat("<b>", SIZE), "<" + repeat("a", SIZE),
                                    repeat("<color=red>x", SIZE) + repeat("</color>", SIZE)})
    {
        TextMarkup::Work work;
        TextMarkup::Parse(text, BASE, &work);
        EXPECT_LE(work.bytesExamined, 2 * text.size() + 1) << text.substr(0, 16);
    }
}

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

class TextLabel : public Testing::UIFixture
{
};

// A label parses its markup once per text: reading its runs, size and glyphs again, or giving it
// another colour, uses the runs it has.
TEST_F(TextLabel, KeepsItsRunsUntilTheTextChanges)
{
    Text* label = MakeRect(canvas->GetTransform(), "Label", Rect(0, 0, 100, 20))->AddComponent<Text>();
    label->SetText("a <color=yellow>b</color> <color=white>c</color>");
    EXPECT_EQ(label->GetRuns().size(), 4u);
    label->PreferredWidth();
    label->GlyphCount();
    label->color = GREEN;
    EXPECT_EQ(label->GetRuns(),
              (std::vector<TextRun>{{"a ", GREEN}, {"b", YELLOW}, {" ", GREEN}, {"c", BASE}}));
    Step();
    EXPECT_EQ(label->MarkupParses(), 1u);

    label->SetText("a <color=yellow>b</color> <color=white>c</color>"); // the same text
    label->GetRuns();
    EXPECT_EQ(label->MarkupParses(), 1u);
    label->SetText("<b>d</b>");
    EXPECT_EQ(label->GetRuns(), (std::vector<TextRun>{{"d", GREEN, true}}));
    label->SetSupportRichText(false);
    EXPECT_EQ(label->GetRuns(), (std::vector<TextRun>{{"<b>d</b>", GREEN}}));
    label->color = BASE;
    EXPECT_EQ(label->GetRuns(), (std::vector<TextRun>{{"<b>d</b>", BASE}}));
    EXPECT_EQ(label->MarkupParses(), 3u);
}

} // namespace
} // namespace Engine
