#pragma once

#include "tools/artgen/Vec3.h"

namespace Artgen
{

// A rotation (x, y, z, w) in the model file's frame. Angles are in degrees and turn by the
// right-hand rule: a positive turn about +x tips +y towards +z.
struct Quat
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 1.0F;

    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Turns about x, then y, then z (each about the parent's axes), in degrees.
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees);

    Quat operator*(const Quat& r) const;
    Vec3 Rotate(const Vec3& v) const;
};

} // namespace Artgen
