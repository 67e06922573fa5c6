#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine
{

// One deterministic stream of random numbers (xoshiro128** seeded through splitmix64). The same
// seed gives the same sequence on every platform and library version: no std distributions.
class RandomStream
{
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }

    void Seed(uint64_t seed);

    // Uniform integer in [min, max); min when max <= min. Unbiased.
    int Range(int min, int max);
    // Uniform float between the two bounds, given in either order; both bounds can come out.
    float Range(float a, float b);
    // Uniform float in [0, 1], both ends included.
    float Value();
    // A uniform point inside (or on) the unit sphere / circle.
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    // A uniform point on the unit sphere.
    Vector3 OnUnitSphere();
    // A uniformly distributed rotation.
    Quaternion Rotation();

    // The raw 32-bit output.
    uint32_t NextUInt();
    // Maps 24 random bits (the low 24 of `bits`) onto [0, 1], 0 and 0xFFFFFF giving exactly 0 and 1.
    static constexpr float UnitFromBits(uint32_t bits)
    {
        return static_cast<float>(bits & 0xFFFFFFU) / static_cast<float>(0xFFFFFFU);
    }

private:
    uint32_t _state[4] = {0, 0, 0, 0};
};

} // namespace Engine
