#pragma once

namespace Engine
{

// A glyph as the layout needs it. Metrics are fractions of the font size (em), so one rasterised
// glyph serves every size near its raster size; texture coordinates are fractions of the atlas.
struct GlyphInfo
{
    float advance = 0.0f;
    float left = 0.0f; // from the pen to the bitmap's left edge
    float top = 0.0f;  // from the baseline up to the bitmap's top edge
    float width = 0.0f;
    float height = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    // False for blanks (spaces) and glyphs no font has a picture for.
    bool visible = false;
    // The atlas generation the texture coordinates belong to.
    unsigned long long generation = 0;
};

} // namespace Engine
