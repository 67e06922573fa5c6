/*
 * Provides four-component float arithmetic as a plain value type. The binary operators and static
 * helpers return new vectors, while compound assignments and the mutable index operator write in
 * place. Lengths, distances and the tolerance test all rest on SqrMagnitude, where w weighs as
 * much as x, y and z, so two homogeneous points that differ only in w are still apart. Nothing
 * here divides by w.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Vector3.h"

namespace Engine
{

// A 4D vector: homogeneous points and matrix rows/columns.
struct Vector4
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 0.0F;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }
    // Explicit, so a Vector3 never becomes a Vector4 unnoticed. A w of 0 makes a 4x4 transform
    // ignore translation, so pass 1 for a point.
    constexpr explicit Vector4(const Vector3& v, float wValue = 0.0F) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    static constexpr Vector4 Zero() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
    static constexpr Vector4 One() { return {1.0F, 1.0F, 1.0F, 1.0F}; }

    // Out-of-range indices are a programming error and throw std::out_of_range.
    constexpr float& operator[](int index)
    {
        switch (index)
        {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            // Reached during constant evaluation, this throw becomes a compile error.
            throw std::out_of_range("Vector4 index out of range");
        }
    }
    constexpr float operator[](int index) const
    {
        switch (index)
        {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index out of range");
        }
    }

    // Drops w without dividing by it: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3).
    constexpr Vector3 Xyz() const { return {x, y, z}; }

    // Squares overflow to infinity once a component passes about 1.8e19; Normalized then divides
    // finite components by infinity and yields zeros.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector of magnitude 1e-5 or less gives Zero.
    Vector4 Normalized() const
    {
        const float magnitude = Magnitude();
        // Keeps tiny lengths from blowing up rounding noise. A NaN magnitude fails this test and
        // carries on into the result.
        if (magnitude <= 1e-5F)
        {
            return Zero();
        }
        return {x / magnitude, y / magnitude, z / magnitude, w / magnitude};
    }
    static Vector4 Normalize(const Vector4& v) { return v.Normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // Plain float division: an s of 0 gives infinities or NaN and throws nothing.
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr Vector4& operator+=(const Vector4& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }
    // Exact comparison: 0 equals -0, and a vector holding NaN differs even from itself.
    // Approximately suits computed values better.
    constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector4& a, const Vector4& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t)
    {
        const float c = t < 0.0F ? 0.0F : (t > 1.0F ? 1.0F : t);
        return LerpUnclamped(a, b, c);
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t)
    {
        // A t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 8, where Lerp would stop
        // at 6.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
    {
        const Vector4 toTarget = target - current;
        const float distance = toTarget.Magnitude();
        // Snapping to the target prevents overshoot. The zero test matters for a negative delta,
        // which would otherwise divide by 0; such a delta moves away from the target.
        if (distance <= maxDistanceDelta || distance == 0.0F)
        {
            return target;
        }
        return current + toTarget * (maxDistanceDelta / distance);
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Min(const Vector4& a, const Vector4& b)
    {
        // When one of the two components is NaN, fmin returns the other one.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z), std::fmin(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z), std::fmax(a.w, b.w)};
    }
    static bool Approximately(const Vector4& a, const Vector4& b, float eps = 1e-5F)
    {
        // Compares squares to spare the root. The tolerance is absolute, so it does not grow with
        // the size of the vectors.
        return (a - b).SqrMagnitude() <= eps * eps;
    }
};

constexpr Vector4 operator*(float s, const Vector4& v)
{
    return v * s;
}

} // namespace Engine
