#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine
{

// A 2D vector: screen positions, stick input, noise coordinates. Equality is exact; use
// Approximately where rounding matters.
struct Vector2
{
    float x = 0.0F;
    float y = 0.0F;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0F, 0.0F}; }
    static constexpr Vector2 One() { return {1.0F, 1.0F}; }
    static constexpr Vector2 Up() { return {0.0F, 1.0F}; }
    static constexpr Vector2 Down() { return {0.0F, -1.0F}; }
    static constexpr Vector2 Left() { return {-1.0F, 0.0F}; }
    static constexpr Vector2 Right() { return {1.0F, 0.0F}; }

    // Out-of-range indices are a programming error and throw std::out_of_range.
    constexpr float& operator[](int index)
    {
        switch (index)
        {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index out of range");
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
        default:
            throw std::out_of_range("Vector2 index out of range");
        }
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A vector of magnitude 1e-5 or less has no usable direction and gives Zero. Vectors too long
    // for their squared length to fit a float are scaled down first instead of collapsing to Zero.
    Vector2 Normalized() const
    {
        const float magnitude = Magnitude();
        if (magnitude <= 1e-5F)
        {
            return Zero();
        }
        if (magnitude == std::numeric_limits<float>::infinity())
        {
            const float largest = std::fmax(std::fabs(x), std::fabs(y));
            return largest == std::numeric_limits<float>::infinity()
                       ? Zero()
                       : Vector2{x / largest, y / largest}.Normalized();
        }
        return {x / magnitude, y / magnitude};
    }
    static Vector2 Normalize(const Vector2& v) { return v.Normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    // Unsigned angle in degrees, 0 to 180; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Signed angle in degrees, positive counter-clockwise (x towards y).
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b)
    {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b)
    {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
    }
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal)
    {
        return direction - normal * (2.0F * Dot(normal, direction));
    }
    // A negative maximum length is treated as zero.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    // True when the two points lie within eps of each other.
    static bool Approximately(const Vector2& a, const Vector2& b, float eps = 1e-5F)
    {
        return (a - b).SqrMagnitude() <= eps * eps;
    }
};

constexpr Vector2 operator*(float s, const Vector2& v)
{
    return v * s;
}

} // namespace Engine
