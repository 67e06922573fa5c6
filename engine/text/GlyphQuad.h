#pragma once

#include "engine/math/Color.h"

namespace Engine
{

// One glyph placed by the layout: a rectangle in the text's rectangle (origin at its bottom-left
// corner, y up, the text's own units), where to find its picture in the glyph atlas, its colour,
// and how far its top leans right (italic).
struct GlyphQuad
{
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    Color color;
    float slant = 0.0f;
};

} // namespace Engine
