#pragma once

#include "engine/math/Vector3.h"

namespace Engine
{

// A half-line from an origin along a direction of length 1 (a zero direction stays zero).
struct Ray
{
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized())
    {
    }

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
