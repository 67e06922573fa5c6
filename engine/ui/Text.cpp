/*
 * Stores a label's text and turns it into styled runs only when somebody reads them. The setters
 * ignore an unchanged value; otherwise they mark the layout dirty, and those that affect parsing
 * also drop the cached runs. GetRuns parses on the next read, and the plain text, the glyph count
 * and the estimated sizes come from its result. The cache is mutable, so even const readers may
 * write to it.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/reflection/Reflect.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/Utf8.h"

namespace Engine
{

void Text::SetText(std::string_view value)
{
    // Compared in the sanitized form, which is the one stored, so repeating the same malformed
    // input causes no new parse or layout.
    std::string clean = Utf8::Sanitize(value);
    if (clean == text)
        return;
    text = std::move(clean);
    runsValid = false;
    SetLayoutDirty();
}

void Text::SetFontSize(int value)
{
    value = std::clamp(value, 0, 1000);
    if (value == fontSize)
        return;
    // The runs stay valid: text outside a size tag has run size 0, which follows the label's font
    // size when read.
    fontSize = value;
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool value)
{
    if (value == supportRichText)
        return;
    supportRichText = value;
    runsValid = false;
    SetLayoutDirty();
}

const std::vector<TextRun>& Text::GetRuns() const
{
    if (runsValid)
    {
        if (runsColor != color)
        {
            // Reaches only the runs without colour markup, and is not counted as a parse.
            runsColor = color;
            parsed.SetBaseColor(color);
        }
        return parsed.runs;
    }
    runsColor = color;
    runsValid = true;
    ++markupParses;
    if (supportRichText)
    {
        parsed = TextMarkup::ParseRuns(text, color);
    }
    else
    {
        parsed = {};
        if (!text.empty())
        {
            parsed.runs.push_back(TextRun{text, color, false, false, 0});
            parsed.baseColored.push_back(true);
        }
    }
    return parsed.runs;
}

std::string Text::GetPlainText() const
{
    std::string plain;
    for (const TextRun& run : GetRuns())
        plain += run.text;
    return plain;
}

std::size_t Text::GlyphCount() const
{
    std::size_t count = 0;
    for (const TextRun& run : GetRuns())
        count += Utf8::CodePointCount(run.text);
    return count;
}

float Text::PreferredWidth() const
{
    if (const TextMeasure* measure = TextMeasure::Installed())
        return measure->PreferredSize(*this).x;
    float widest = 0.0f;
    float line = 0.0f;
    for (const TextRun& run : GetRuns())
    {
        // At font size 20, "ab" is 10 + 10 = 20 wide; inside a size 40 tag it is 40.
        const float em = static_cast<float>(run.size > 0 ? run.size : fontSize);
        for (std::size_t i = 0; i < run.text.size();)
        {
            const char32_t c = Utf8::Next(run.text, i);
            if (c == U'\n')
            {
                widest = std::max(widest, line);
                line = 0.0f;
                continue;
            }
            line += Utf8::IsWide(c) ? em : em * 0.5f;
        }
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

float Text::PreferredHeight() const
{
    if (const TextMeasure* measure = TextMeasure::Installed())
        return measure->PreferredSize(*this).y;
    // Without this, the count below would give an empty text one line.
    if (text.empty())
        return 0.0f;
    const std::string plain = GetPlainText();
    // Two lines at size 14 and spacing 1 make 28.
    const auto lines = static_cast<float>(std::count(plain.begin(), plain.end(), '\n') + 1);
    return lines * static_cast<float>(fontSize) * lineSpacing;
}

void Text::OnCreated()
{
    Graphic::OnCreated();
    text = Utf8::Sanitize(text);
    fontSize = std::clamp(fontSize, 0, 1000);
    runsValid = false;
}

void Text::Reflect(TypeBuilder<Text>& type)
{
    type.Name("Engine.Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .ClampedTo(0, 1000)
        .Field("fontStyle", &Text::fontStyle)
        .Choices({"normal", "bold", "italic", "bold and italic"})
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("alignment", &Text::alignment)
        .Choices(TextAnchorNames())
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Choices({"wrap", "overflow"})
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Choices({"truncate", "overflow"});
}

} // namespace Engine
