#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine
{

// A stretch of text drawn in one style.
struct TextRun
{
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    // 0 means the text's own font size.
    int size = 0;

    bool operator==(const TextRun&) const = default;
};

// The text renderer's markup: <color=yellow>…</color> (a colour name or #RRGGBB / #RRGGBBAA, also
// in quotes), <b>…</b>, <i>…</i>, <size=N>…</size>, nested. Anything that is not a well-formed tag
// of these kinds, including a closing tag without its opening one or a tag longer than 64 bytes, is
// shown as it stands; a tag left open runs to the end. Parsing is one pass, linear in the text.
class TextMarkup
{
public:
    // What a parse cost, so tests and benchmarks can hold it to one pass over the text.
    struct Work
    {
        std::size_t bytesExamined = 0;
    };

    // Runs that remember which of them take the base colour (no colour markup), so a new base
    // colour is applied without parsing again.
    struct Parsed
    {
        std::vector<TextRun> runs;
        std::vector<bool> baseColored; // one per run

        void SetBaseColor(const Color& baseColor);
    };

    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor, Work* work = nullptr);
    static Parsed ParseRuns(std::string_view text, const Color& baseColor, Work* work = nullptr);
    // The text with every recognised tag removed.
    static std::string StripTags(std::string_view text);
    // A colour name (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey/gray,
    // lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
    // yellow) or a hex form; nothing when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Engine
