#pragma once

#include <cmath>

namespace Artgen
{

// A point or direction in the model file's frame: right-handed, y up, the model facing +z (so its
// left side is +x).
struct Vec3
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 Scaled(const Vec3& s) const { return {x * s.x, y * s.y, z * s.z}; }
    constexpr float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr Vec3 Cross(const Vec3& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    float Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const
    {
        const float length = Length();
        return length > 0.0F ? *this * (1.0F / length) : Vec3{0.0F, 1.0F, 0.0F};
    }
};

} // namespace Artgen
