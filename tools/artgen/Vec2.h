#pragma once

namespace Artgen
{

// A point of a flat outline: an extruded shape's corner, or pixels on a canvas.
struct Vec2
{
    float x = 0.0F;
    float y = 0.0F;
};

} // namespace Artgen
