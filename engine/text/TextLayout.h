#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/text/GlyphQuad.h"

namespace Engine
{

class Text;

// Lays a Text out with the fonts that draw it: its markup runs in their colours, sizes and styles,
// wrapped at spaces (and between wide CJK characters) when horizontal wrapping is on, aligned in
// the rectangle, and cut after the last line that fits when vertical truncation is on.
class TextLayout
{
public:
    // The glyphs of the text in a rectangle of that size, for drawing at pixelScale screen pixels
    // per unit (the canvas's scale factor). Quads are appended to out. Returns the size of the
    // laid-out text.
    static Vector2 Layout(const Text& text, Vector2 rectSize, float pixelScale, std::vector<GlyphQuad>& out);
    // The size of the text without wrapping or truncation.
    static Vector2 Measure(const Text& text);
};

} // namespace Engine
