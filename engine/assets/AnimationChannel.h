#pragma once

#include <string>
#include <vector>

namespace Engine
{

// One animated property of one node, exactly as the model file keys it (converted to the engine's
// axes). Animation clips are built from these.
struct AnimationChannel
{
    enum class Property : int
    {
        Position = 0, // 3 floats per value
        Rotation = 1, // 4 floats per value (x, y, z, w), unit quaternions
        Scale = 2,    // 3 floats per value
        Weights = 3   // morph weights: as many floats per value as the mesh has targets
    };
    enum class Interpolation : int
    {
        Step = 0,
        Linear = 1,
        // Each key holds in-tangent, value, out-tangent (three values per key, in that order).
        CubicSpline = 2
    };

    int node = -1;
    std::string nodeName;
    Property property = Property::Position;
    Interpolation interpolation = Interpolation::Linear;
    // Key times in seconds, ascending.
    std::vector<float> times;
    // times.size() x (3 for CubicSpline, else 1) values of ValueSize() floats each.
    std::vector<float> values;

    // Floats per value: 3, 4 or the morph target count.
    int ValueSize() const;
};

} // namespace Engine
