#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/math/Vector2.h"

namespace Engine
{

// A 3D vector in the engine's world frame: y up, left-handed, x right, z forward. Equality is exact;
// use Approximately where rounding matters.
struct Vector3
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    constexpr explicit Vector3(const Vector2& v, float zValue = 0.0F) : x(v.x), y(v.y), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 One() { return {1.0F, 1.0F, 1.0F}; }
    static constexpr Vector3 Up() { return {0.0F, 1.0F, 0.0F}; }
    static constexpr Vector3 Down() { return {0.0F, -1.0F, 0.0F}; }
    static constexpr Vector3 Left() { return {-1.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 Right() { return {1.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 Forward() { return {0.0F, 0.0F, 1.0F}; }
    static constexpr Vector3 Back() { return {0.0F, 0.0F, -1.0F}; }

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
        default:
            throw std::out_of_range("Vector3 index out of range");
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
        default:
            throw std::out_of_range("Vector3 index out of range");
        }
    }

    constexpr Vector2 Xy() const { return {x, y}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector of magnitude 1e-5 or less has no usable direction and gives Zero. Vectors too long
    // for their squared length to fit a float are scaled down first instead of collapsing to Zero.
    Vector3 Normalized() const
    {
        const float magnitude = Magnitude();
        if (magnitude <= 1e-5F)
        {
            return Zero();
        }
        if (magnitude == std::numeric_limits<float>::infinity())
        {
            const float largest = std::fmax(std::fmax(std::fabs(x), std::fabs(y)), std::fabs(z));
            return largest == std::numeric_limits<float>::infinity()
                       ? Zero()
                       : Vector3{x / largest, y / largest, z / largest}.Normalized();
        }
        return {x / magnitude, y / magnitude, z / magnitude};
    }
    static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector3& a, const Vector3& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The usual determinant formula. In this left-handed frame Cross(Forward, Right) is Up, so
    // Up · Cross(a, b) > 0 means b lies clockwise of a seen from above.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // The unsigned angle, negative when axis · (from × to) < 0. About Up, positive means `to` lies
    // clockwise of `from` seen from above: SignedAngle(Forward, Right, Up) == 90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Spherical interpolation of directions (magnitudes are interpolated linearly), t clamped.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Turns current towards target by at most maxRadiansDelta while its length moves towards the
    // target's length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Zero when the normal is zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal)
    {
        return v - Project(v, planeNormal);
    }
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal)
    {
        return direction - normal * (2.0F * Dot(normal, direction));
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 Min(const Vector3& a, const Vector3& b)
    {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b)
    {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    // A negative maximum length is treated as zero.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // The critically damped smoothing of Mathf::SmoothDamp applied to the vector as a whole;
    // lands exactly on target and never passes it.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // True when the two points lie within eps of each other.
    static bool Approximately(const Vector3& a, const Vector3& b, float eps = 1e-5F)
    {
        return (a - b).SqrMagnitude() <= eps * eps;
    }
};

constexpr Vector3 operator*(float s, const Vector3& v)
{
    return v * s;
}

} // namespace Engine
