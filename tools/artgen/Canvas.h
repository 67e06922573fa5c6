#pragma once

#include <functional>
#include <span>

#include "engine/assets/ImageData.h"
#include "tools/artgen/Vec2.h"

namespace Artgen
{

// A straight-alpha RGBA colour, 0 to 1 a channel.
struct Paint
{
    float r = 1.0F;
    float g = 1.0F;
    float b = 1.0F;
    float a = 1.0F;
};

// A transparent image that shapes are painted over, each edge smoothed by counting 4 x 4 samples a
// pixel. Coordinates are pixels from the top-left corner.
class Canvas
{
public:
    Canvas(int width, int height);

    void RoundedRect(float left, float top, float right, float bottom, float radius, const Paint& paint);
    void Ellipse(float cx, float cy, float rx, float ry, const Paint& paint);
    // A band between two circles about one centre.
    void Ring(float cx, float cy, float outer, float inner, const Paint& paint);
    // A convex polygon, corners in either order.
    void Polygon(std::span<const Vec2> corners, const Paint& paint);
    // A stroke with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, const Paint& paint);

    const Engine::ImageData& Image() const { return image; }

private:
    // Paints over every pixel of the box by the share of its samples `inside` holds.
    void Fill(float left, float top, float right, float bottom,
              const std::function<bool(float, float)>& inside, const Paint& paint);

    Engine::ImageData image;
};

} // namespace Artgen
