/*
 * Breaks a text into lines and places its glyphs, for both drawing and measuring. Run first walks
 * the styled runs, moving a pen and closing lines at newlines or at the wrap width, then adds up
 * line heights, and finally emits quads when an output list is given. Positions are in the text's
 * own units throughout; the pixel scale only chooses how finely glyphs are rasterised. The working
 * lists are shared between calls and cleared at the start of each.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine
{

namespace
{

constexpr float ITALIC_SLANT = 0.2f; // of the glyph's height

struct PlacedGlyph
{
    const GlyphInfo* glyph;
    float x;
    float size;
    Color color;
    bool italic;
    bool space;
    bool wide;
};

// The glyphs of a line are the index range from begin up to, but not including, end.
struct Line
{
    std::size_t begin;
    std::size_t end;
    float width;
    float size; // the largest font size on the line
};

// Kept between calls: laying out allocates nothing once these have grown.
struct Scratch
{
    std::vector<PlacedGlyph> glyphs;
    std::vector<Line> lines;
};

Scratch& GetScratch()
{
    static Scratch scratch;
    return scratch;
}

float LineWidth(const std::vector<PlacedGlyph>& glyphs, std::size_t begin, std::size_t end)
{
    // Trailing spaces take no room.
    while (end > begin && glyphs[end - 1].space)
        --end;
    if (end == begin)
        return 0.0f;
    const PlacedGlyph& last = glyphs[end - 1];
    // From the first glyph's left to the last one's advance: glyphs at 0 and 10 with an advance of
    // 10 give 20, with or without a space after them.
    return last.x + last.glyph->advance * last.size - glyphs[begin].x;
}

Vector2 Run(const Text& text, float wrapWidth, float pixelScale, float rectHeight, bool truncate,
            Vector2 rectSize, std::vector<GlyphQuad>* out)
{
    FontLibrary& fonts = FontLibrary::Get();
    Scratch& scratch = GetScratch();
    std::vector<PlacedGlyph>& glyphs = scratch.glyphs;
    std::vector<Line>& lines = scratch.lines;
    glyphs.clear();
    lines.clear();
    const float baseSize = static_cast<float>(text.GetFontSize());
    const bool baseBold =
        text.fontStyle == Text::FontStyle::Bold || text.fontStyle == Text::FontStyle::BoldAndItalic;
    const bool baseItalic =
        text.fontStyle == Text::FontStyle::Italic || text.fontStyle == Text::FontStyle::BoldAndItalic;
    // Line height and ascender come from the regular face even for bold text, so bold runs do not
    // change the line spacing.
    const int regularFace = fonts.Resolve(text.font, false);
    const float lineHeightEm = fonts.LineHeight(regularFace);
    const float ascenderEm = fonts.Ascender(regularFace);

    float penX = 0.0f;
    std::size_t lineBegin = 0;
    float lineSize = 0.0f;
    auto endLine = [&](std::size_t end, std::size_t nextBegin)
    {
        // A line without glyphs takes the base size, so an empty line between two newlines keeps
        // its height.
        lines.push_back(
            Line{lineBegin, end, LineWidth(glyphs, lineBegin, end), lineSize > 0 ? lineSize : baseSize});
        lineBegin = nextBegin;
        lineSize = 0.0f;
        // Glyphs carried over to the new line start at its left edge.
        if (nextBegin < glyphs.size())
        {
            // With carried glyphs at 40 and 50 and the pen at 60, the glyphs move to 0 and 10 and
            // the pen to 20. The largest size is taken again from the carried glyphs alone.
            const float shift = glyphs[nextBegin].x;
            for (std::size_t i = nextBegin; i < glyphs.size(); ++i)
            {
                glyphs[i].x -= shift;
                lineSize = std::max(lineSize, glyphs[i].size);
            }
            penX -= shift;
        }
        else
        {
            penX = 0.0f;
        }
    };

    for (const TextRun& run : text.GetRuns())
    {
        const float size = run.size > 0 ? static_cast<float>(run.size) : baseSize;
        const int face = fonts.Resolve(text.font, baseBold || run.bold);
        // Size 20 at scale 2 asks for a 40 pixel picture, while the advance below still uses 20.
        const int pixels = static_cast<int>(std::lround(size * pixelScale));
        const bool italic = baseItalic || run.italic;
        for (std::size_t i = 0; i < run.text.size();)
        {
            const char32_t c = Utf8::Next(run.text, i);
            if (c == U'\n')
            {
                endLine(glyphs.size(), glyphs.size());
                continue;
            }
            const GlyphInfo& glyph = fonts.Glyph(face, c, pixels);
            const bool space = c == U' ' || c == U'\t' || c == 0x3000;
            const bool wide = Utf8::IsWide(c);
            const float advance = glyph.advance * size;
            // Spaces never start a new line; they may hang over the edge, where LineWidth ignores
            // them. A line needs one glyph before it can break, so a glyph wider than the limit
            // still gets placed.
            if (wrapWidth < std::numeric_limits<float>::infinity() && !space && penX + advance > wrapWidth &&
                glyphs.size() > lineBegin)
            {
                // Break after the last space of the line, else before a wide character or this one.
                std::size_t breakAt = glyphs.size();
                // With advances of 10 and a limit of 45, "ab cd" overflows at 'd' (40 + 10). The
                // search passes 'c', finds the space and breaks after it, so 'c' moves to 0 and
                // 'd' follows at 10.
                for (std::size_t k = glyphs.size(); k > lineBegin; --k)
                {
                    if (glyphs[k - 1].space)
                    {
                        breakAt = k;
                        break;
                    }
                    if (glyphs[k - 1].wide || wide)
                        break;
                }
                // Nothing is carried over when no break was found or the space is the last glyph:
                // this character simply starts the next line.
                if (breakAt == glyphs.size() || breakAt == lineBegin)
                    endLine(glyphs.size(), glyphs.size());
                else
                    endLine(breakAt, breakAt);
            }
            glyphs.push_back(PlacedGlyph{&glyph, penX, size, run.color, italic, space, wide});
            lineSize = std::max(lineSize, size);
            penX += advance;
        }
    }
    // Closes the last open line. A text ending in a newline gets no extra line, and there is at
    // least one line in any case.
    if (glyphs.size() > lineBegin || lines.empty())
        endLine(glyphs.size(), glyphs.size());

    float width = 0.0f, height = 0.0f;
    std::size_t shown = 0;
    for (const Line& line : lines)
    {
        const float advance = line.size * lineHeightEm * text.lineSpacing;
        // The first line is shown even when it is too tall. Three lines of 20 in a height of 50
        // show two, since 60 exceeds 50.01; the small margin absorbs rounding.
        if (truncate && shown > 0 && height + advance > rectHeight + 0.01f)
            break;
        height += advance;
        width = std::max(width, line.width);
        ++shown;
    }
    if (text.GetText().empty())
        return Vector2::Zero();
    if (out == nullptr)
        return Vector2(width, height);

    const float horizontal = HorizontalAlignment(text.alignment);
    const float vertical = VerticalAlignment(text.alignment);
    // Y points up, so a fraction of 0 puts the block at the top and 1 at the bottom: height 40 in
    // 100 at 0.5 starts at 70.
    float top = rectSize.y - (rectSize.y - height) * vertical;
    for (std::size_t l = 0; l < shown; ++l)
    {
        const Line& line = lines[l];
        const float baseline = top - line.size * ascenderEm;
        const float left = (rectSize.x - line.width) * horizontal;
        for (std::size_t g = line.begin; g < line.end; ++g)
        {
            const PlacedGlyph& placed = glyphs[g];
            const GlyphInfo& glyph = *placed.glyph;
            // Blanks have already moved the pen during placement, so they need no quad.
            if (!glyph.visible)
                continue;
            GlyphQuad quad;
            quad.x0 = left + placed.x + glyph.left * placed.size;
            quad.x1 = quad.x0 + glyph.width * placed.size;
            quad.y1 = baseline + glyph.top * placed.size;
            quad.y0 = quad.y1 - glyph.height * placed.size;
            quad.u0 = glyph.u0;
            quad.v0 = glyph.v0;
            quad.u1 = glyph.u1;
            quad.v1 = glyph.v1;
            quad.color = placed.color;
            quad.slant = placed.italic ? ITALIC_SLANT * glyph.height * placed.size : 0.0f;
            out->push_back(quad);
        }
        top -= line.size * lineHeightEm * text.lineSpacing;
    }
    return Vector2(width, height);
}

} // namespace

Vector2 TextLayout::Layout(const Text& text, Vector2 rectSize, float pixelScale, std::vector<GlyphQuad>& out)
{
    const bool wrap = text.horizontalOverflow == Text::HorizontalWrapMode::Wrap;
    const bool truncate = text.verticalOverflow == Text::VerticalWrapMode::Truncate;
    // An infinite width switches wrapping off in Run. A negative width counts as 0, which puts
    // each visible character on its own line.
    const float wrapWidth = wrap ? std::max(rectSize.x, 0.0f) : std::numeric_limits<float>::infinity();
    return Run(text, wrapWidth, pixelScale > 0.0f ? pixelScale : 1.0f, rectSize.y, truncate, rectSize, &out);
}

Vector2 TextLayout::Measure(const Text& text)
{
    // Without a width limit only newlines break lines, so this is the size the text would like to
    // have.
    return Run(text, std::numeric_limits<float>::infinity(), 1.0f, 0.0f, false, Vector2::Zero(), nullptr);
}

} // namespace Engine
