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
// of these kinds, including a closing tag without its opening one, is shown as it stands; a tag
// left open runs to the end.
class TextMarkup
{
public:
    static std::vector<TextRun> Parse(std::string_view text, const Color& baseColor);
    // The text with every recognised tag removed.
    static std::string StripTags(std::string_view text);
    // A colour name (aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey/gray,
    // lightblue, lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white,
    // yellow) or a hex form; nothing when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Engine
