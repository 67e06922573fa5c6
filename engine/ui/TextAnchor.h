#pragma once

#include <string>
#include <vector>

namespace Engine
{

// Where content sits inside a rectangle: rows from the top, columns from the left.
enum class TextAnchor : int
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// The anchors by name, in their numbers' order, for content checks and the documentation.
inline std::vector<std::string> TextAnchorNames()
{
    return {"upper left",   "upper centre", "upper right",  "middle left", "middle centre",
            "middle right", "lower left",   "lower centre", "lower right"};
}

// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalAlignment(TextAnchor anchor)
{
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom (measured downwards, as layout counts).
constexpr float VerticalAlignment(TextAnchor anchor)
{
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

} // namespace Engine
