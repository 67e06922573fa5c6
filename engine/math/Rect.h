#pragma once

#include "engine/math/Vector2.h"

namespace Engine
{

// An axis-aligned rectangle from a corner (x, y) and a size. A negative width or height extends
// the other way from the corner; Min/Max always give the lower and upper corners.
struct Rect
{
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue)
    {
    }
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y)
    {
    }

    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax)
    {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {width < 0.0F ? x + width : x, height < 0.0F ? y + height : y}; }
    constexpr Vector2 Max() const { return {width < 0.0F ? x : x + width, height < 0.0F ? y : y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5F, y + height * 0.5F}; }

    // Lower edges are inside, upper edges outside, so rectangles that tile a plane never both
    // claim a point.
    constexpr bool Contains(const Vector2& point) const
    {
        const Vector2 lo = Min();
        const Vector2 hi = Max();
        return point.x >= lo.x && point.x < hi.x && point.y >= lo.y && point.y < hi.y;
    }
    // True when the interiors intersect; rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& other) const
    {
        const Vector2 lo = Min();
        const Vector2 hi = Max();
        const Vector2 otherLo = other.Min();
        const Vector2 otherHi = other.Max();
        return otherHi.x > lo.x && otherLo.x < hi.x && otherHi.y > lo.y && otherLo.y < hi.y;
    }

    constexpr bool operator==(const Rect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

} // namespace Engine
