/*
 * Builds rotations from angles, chains them by quaternion product and applies them to vectors,
 * with Rotate relying on unit length.
 */
#include "tools/artgen/Quat.h"

#include <cmath>
#include <numbers>

namespace Artgen
{

Quat Quat::AngleAxis(float degrees, const Vec3& axis)
{
    const Vec3 unit = axis.Normalized();
    // Half the angle in radians, hence 360: 90 degrees gives pi/4.
    const float half = degrees * std::numbers::pi_v<float> / 360.0F;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    // The right-hand factor acts first, so the x turn stands last.
    return AngleAxis(zDegrees, {0, 0, 1}) * AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0});
}

Quat Quat::operator*(const Quat& r) const
{
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y - x * r.z + y * r.w + z * r.x,
            w * r.z + x * r.y - y * r.x + z * r.w, w * r.w - x * r.x - y * r.y - z * r.z};
}

Vec3 Quat::Rotate(const Vec3& v) const
{
    const Vec3 axis{x, y, z};
    const Vec3 t = axis.Cross(v) * 2.0F;
    return v + t * w + axis.Cross(t);
}

} // namespace Artgen
