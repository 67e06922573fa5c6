#pragma once

#include <algorithm>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine
{

// An axis-aligned box, as its two extreme corners. An empty box (nothing added yet) has min above
// max, so the first point added sets both.
struct Bounds
{
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};

    bool IsEmpty() const { return min.x > max.x; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Extents() const { return (max - min) * 0.5f; }

    void Encapsulate(const Vector3& point)
    {
        min = Vector3(std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z));
        max = Vector3(std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z));
    }
    void Encapsulate(const Bounds& other)
    {
        if (!other.IsEmpty())
        {
            Encapsulate(other.min);
            Encapsulate(other.max);
        }
    }

    // The box around this box once transformed (the eight corners, folded per axis).
    Bounds Transformed(const Matrix4x4& matrix) const
    {
        if (IsEmpty())
            return *this;
        const Vector3 center = matrix.MultiplyPoint3x4(Center());
        const Vector3 extents = Extents();
        Vector3 half;
        for (int row = 0; row < 3; ++row)
        {
            half[row] = std::abs(matrix(row, 0)) * extents.x + std::abs(matrix(row, 1)) * extents.y +
                        std::abs(matrix(row, 2)) * extents.z;
        }
        Bounds result;
        result.min = center - half;
        result.max = center + half;
        return result;
    }
};

} // namespace Engine
