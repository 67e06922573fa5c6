/*
 * Works out how many floats one value of a channel holds; only morph weights need the array sizes
 * for it.
 */
#include "engine/assets/AnimationChannel.h"

namespace Engine
{

int AnimationChannel::ValueSize() const
{
    switch (property)
    {
    case Property::Rotation:
        return 4;
    case Property::Weights:
    {
        // For example, 30 floats at 5 cubic keys give 30 / (5 × 3) = 2 morph targets.
        const std::size_t perKey = interpolation == Interpolation::CubicSpline ? 3 : 1;
        const std::size_t keys = times.size() * perKey;
        return keys == 0 ? 0 : static_cast<int>(values.size() / keys);
    }
    default:
        return 3;
    }
}

} // namespace Engine
