/*
 * Splits marked-up text into literals and style changes, and builds runs or plain text from them.
 * Scan is the shared engine: it finds the tags, has ParseTag classify them, keeps the open styles
 * and reports to two callbacks. ParseRuns turns those reports into merged runs and notes which of
 * them follow the base colour, while StripTags keeps the literals alone. Malformed input is never
 * an error here; it stays in the text.
 */
#include "engine/ui/TextMarkup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace Engine
{

namespace
{

// Counts the bytes between the angle brackets, not the brackets themselves.
constexpr std::size_t MAX_TAG_LENGTH = 64;

struct NamedColor
{
    std::string_view name;
    unsigned rgb;
};

// The names must be lower case, because ParseColor lowers its input and then compares exactly.
constexpr std::array COLOR_NAMES{
    NamedColor{"aqua", 0x00FFFF},    NamedColor{"black", 0x000000},     NamedColor{"blue", 0x0000FF},
    NamedColor{"brown", 0xA52A2A},   NamedColor{"cyan", 0x00FFFF},      NamedColor{"darkblue", 0x0000A0},
    NamedColor{"fuchsia", 0xFF00FF}, NamedColor{"green", 0x008000},     NamedColor{"grey", 0x808080},
    NamedColor{"gray", 0x808080},    NamedColor{"lightblue", 0xADD8E6}, NamedColor{"lime", 0x00FF00},
    NamedColor{"magenta", 0xFF00FF}, NamedColor{"maroon", 0x800000},    NamedColor{"navy", 0x000080},
    NamedColor{"olive", 0x808000},   NamedColor{"orange", 0xFFA500},    NamedColor{"purple", 0x800080},
    NamedColor{"red", 0xFF0000},     NamedColor{"silver", 0xC0C0C0},    NamedColor{"teal", 0x008080},
    NamedColor{"white", 0xFFFFFF},   NamedColor{"yellow", 0xFFFF00},
};

// Takes the colour from the low 24 bits: 0xFFA500 gives 255, 165 and 0, so 1, about 0.647 and 0.
Color FromRgb(unsigned rgb, float alpha = 1.0f)
{
    return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                 alpha);
}

std::string_view Unquote(std::string_view value)
{
    // The length check matters for a lone quote, which would otherwise match itself; it is kept as
    // it stands. Quotes that differ are kept too, and only one pair is removed.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The style in force at one point of the text, after all the tags that are open there.
struct Style
{
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
};

enum class TagKind
{
    None,
    Color,
    EndColor,
    Bold,
    EndBold,
    Italic,
    EndItalic,
    Size,
    EndSize
};

// The colour has a meaning only for kind Color and the size only for kind Size.
struct Tag
{
    TagKind kind = TagKind::None;
    Color color;
    int size = 0;
};

// Classifies what stands between the brackets. Names match in either case but are not trimmed, so
// a space after the '<' makes the tag unknown. Whatever is not recognised, including a bad colour
// or size, comes back as None, which tells Scan to show it.
Tag ParseTag(std::string_view body)
{
    Tag tag;
    auto lower = [](std::string_view s)
    {
        std::string out(s);
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string name = lower(body.substr(0, body.find('=')));
    // Without '=' only the bold and italic tags and the closing tags exist; a bare "color" or
    // "size" remains None, as does "b=1" further down.
    if (body.find('=') == std::string_view::npos)
    {
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "/b")
            tag.kind = TagKind::EndBold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else if (name == "/i")
            tag.kind = TagKind::EndItalic;
        else if (name == "/color")
            tag.kind = TagKind::EndColor;
        else if (name == "/size")
            tag.kind = TagKind::EndSize;
        return tag;
    }
    const std::string_view value = Unquote(body.substr(body.find('=') + 1));
    if (name == "color")
    {
        if (auto color = TextMarkup::ParseColor(value))
        {
            tag.kind = TagKind::Color;
            tag.color = *color;
        }
    }
    else if (name == "size")
    {
        int size = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value has to be a number: "20px" stops at the 'p' and is refused, and so are 0
        // and 1001.
        if (error == std::errc() && end == value.data() + value.size() && size > 0 && size <= 1000)
        {
            tag.kind = TagKind::Size;
            tag.size = size;
        }
    }
    return tag;
}

// Walks the text once, calling onText(text) for shown text and onStyle(style, baseColored) whenever
// the style changes. A '<' starts a tag only when a '>' follows within MAX_TAG_LENGTH with no other '<'
// before it, so each byte is looked at a bounded number of times however many tags are left open.
template <class OnText, class OnStyle>
void Scan(std::string_view text, const Color& baseColor, TextMarkup::Work* work, OnText&& onText,
          OnStyle&& onStyle)
{
    // Colour and size need stacks, since closing an inner tag brings back the outer value. Bold
    // and italic only need a depth. The four are independent, so tags of different kinds may
    // overlap: after <b><i></b> the text is still italic.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
    auto current = [&]
    {
        Style style;
        style.color = colors.empty() ? baseColor : colors.back();
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.size = sizes.empty() ? 0 : sizes.back();
        return style;
    };
    std::size_t examined = 0;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t open = text.find('<', i);
        // Counts the bytes the search passed over, with the '<' itself when there is one.
        examined += (open == std::string_view::npos ? text.size() : open + 1) - i;
        if (open == std::string_view::npos)
            break;
        // Up to the closing '>', a '<' that starts the next candidate, or the longest tag.
        const std::size_t limit = std::min(text.size(), open + 2 + MAX_TAG_LENGTH);
        std::size_t close = open + 1;
        while (close < limit && text[close] != '>' && text[close] != '<')
            ++close;
        examined += close - open;
        // The limit lies one past the last place a '>' may stand, so a body of 64 bytes is
        // accepted and one of 65 is not. literalStart does not move, so the skipped bytes are
        // still shown.
        if (close == limit || text[close] == '<')
        {
            // Nothing before `close` can start a tag.
            i = close;
            continue;
        }
        const Tag tag = ParseTag(text.substr(open + 1, close - open - 1));
        // Stays true only for a tag that changes the style; a closing tag with nothing open is
        // treated like an unknown one.
        bool applied = true;
        switch (tag.kind)
        {
        case TagKind::None:
            applied = false;
            break;
        case TagKind::Color:
            colors.push_back(tag.color);
            break;
        case TagKind::EndColor:
            applied = !colors.empty();
            if (applied)
                colors.pop_back();
            break;
        case TagKind::Bold:
            ++bold;
            break;
        case TagKind::EndBold:
            applied = bold > 0;
            if (applied)
                --bold;
            break;
        case TagKind::Italic:
            ++italic;
            break;
        case TagKind::EndItalic:
            applied = italic > 0;
            if (applied)
                --italic;
            break;
        case TagKind::Size:
            sizes.push_back(tag.size);
            break;
        case TagKind::EndSize:
            applied = !sizes.empty();
            if (applied)
                sizes.pop_back();
            break;
        }
        i = close + 1;
        if (!applied)
            continue; // shown as it stands; no '<' lies before `close`
        // The literal before the tag belongs to the style before it.
        if (open > literalStart)
            onText(text.substr(literalStart, open - literalStart));
        // In "a<b>c</b>" the first tag sends "a", then switches to bold with literalStart at 4;
        // the second sends "c" and sets it to 9, the end, so no text is left over.
        onStyle(current(), colors.empty());
        literalStart = i;
    }
    // A tag left open needs no closing step: its style was already reported and covers this
    // remainder.
    if (literalStart < text.size())
        onText(text.substr(literalStart));
    if (work != nullptr)
        work->bytesExamined += examined;
}

} // namespace

std::optional<Color> TextMarkup::ParseColor(std::string_view value)
{
    if (!value.empty() && value.front() == '#')
    {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return std::nullopt;
        unsigned parsed = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), parsed, 16);
        // The end check refuses a value with a non-hex character after valid digits, such as
        // "#12345G".
        if (error != std::errc() || end != hex.data() + hex.size())
            return std::nullopt;
        if (hex.size() == 6)
            return FromRgb(parsed);
        // With eight digits the lowest byte is alpha: "#FF000080" is red with alpha 128 / 255,
        // about 0.5.
        return FromRgb(parsed >> 8, static_cast<float>(parsed & 0xFF) / 255.0f);
    }
    std::string lower(value);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& named : COLOR_NAMES)
    {
        if (named.name == lower)
            return FromRgb(named.rgb);
    }
    return std::nullopt;
}

// Relies on both vectors having the same length and order, so whoever adds or removes a run must
// do the same with its flag.
void TextMarkup::Parsed::SetBaseColor(const Color& baseColor)
{
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        if (baseColored[i])
            runs[i].color = baseColor;
    }
}

TextMarkup::Parsed TextMarkup::ParseRuns(std::string_view text, const Color& baseColor, Work* work)
{
    Parsed parsed;
    Style style;
    style.color = baseColor;
    bool styleBaseColored = true;
    Scan(
        text, baseColor, work,
        [&](std::string_view literal)
        {
            if (!parsed.runs.empty())
            {
                TextRun& last = parsed.runs.back();
                // The base flag is compared as well as the look. With a white base, text tagged
                // white looks the same as its untagged neighbour, but merging them would make a
                // later base colour recolour both or neither. Equal neighbours do occur, for
                // example around an empty <b></b>.
                if (last.color == style.color && last.bold == style.bold && last.italic == style.italic &&
                    last.size == style.size && parsed.baseColored.back() == styleBaseColored)
                {
                    last.text += literal;
                    return;
                }
            }
            parsed.runs.push_back(
                TextRun{std::string(literal), style.color, style.bold, style.italic, style.size});
            parsed.baseColored.push_back(styleBaseColored);
        },
        [&](const Style& next, bool nextBaseColored)
        {
            style = next;
            styleBaseColored = nextBaseColored;
        });
    return parsed;
}

std::vector<TextRun> TextMarkup::Parse(std::string_view text, const Color& baseColor, Work* work)
{
    return ParseRuns(text, baseColor, work).runs;
}

std::string TextMarkup::StripTags(std::string_view text)
{
    std::string out;
    // The colour passed in has no effect, as the style callback ignores it.
    Scan(
        text, Color::White(), nullptr, [&](std::string_view literal) { out += literal; },
        [](const Style&, bool) {});
    return out;
}

} // namespace Engine
