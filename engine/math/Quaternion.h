#pragma once

#include "engine/math/Vector3.h"

namespace Engine
{

// A rotation as a unit quaternion (x, y, z vector part, w scalar part), Hamilton product.
//
// Frame: y up, left-handed, x right, z forward. A positive angle about an axis turns clockwise when
// seen looking along the axis, so AngleAxis(90, Up) * Forward == Right (yaw right), a positive
// pitch about Right looks down, and a positive roll about Forward turns Right into Up.
//
// Euler angles are (pitch about x, yaw about y, roll about z) in degrees and compose as
// R = Ry · Rx · Rz: the roll is applied to the vector first, then the pitch, then the yaw.
//
// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
struct Quaternion
{
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;
    float w = 1.0F;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    static constexpr Quaternion Identity() { return {0.0F, 0.0F, 0.0F, 1.0F}; }

    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float pitchX, float yawY, float rollZ);
    // (pitch, yaw, roll) in degrees, each in [0, 360). Near straight up/down (gimbal lock) the
    // roll is folded into the yaw and reported as 0.
    Vector3 EulerAngles() const;

    // A zero axis gives Identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Decomposes into an angle in [0, 360) degrees and a unit axis (Right for the identity).
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // The rotation whose forward (z) is `forward` and whose up is as close to `upwards` as it can
    // be. A zero forward gives Identity; an up parallel to forward gives the shortest turn from
    // Forward to `forward`.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    // The shortest rotation turning `from` to `to`; for opposite vectors a half turn about an
    // axis perpendicular to `from`; Identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // The inverse rotation (conjugate over squared norm); the zero quaternion gives Identity.
    static Quaternion Inverse(const Quaternion& q);
    // Unit length; a (near) zero quaternion gives Identity.
    Quaternion Normalized() const;
    static Quaternion Normalize(const Quaternion& q) { return q.Normalized(); }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees (0 to 180) of the rotation turning a into b.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shortest path; Slerp clamps t to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalized linear interpolation along the shortest path, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    // True when both describe the same rotation within eps (q and -q are the same rotation).
    static bool Approximately(const Quaternion& a, const Quaternion& b, float eps = 1e-5F);

    constexpr Quaternion operator*(const Quaternion& r) const
    {
        return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y - x * r.z + y * r.w + z * r.x,
                w * r.z + x * r.y - y * r.x + z * r.w, w * r.w - x * r.x - y * r.y - z * r.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& r) { return *this = *this * r; }
    // Rotates v (the quaternion is assumed to be of unit length).
    constexpr Vector3 operator*(const Vector3& v) const
    {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0F;
        return v + t * w + Vector3::Cross(u, t);
    }
    constexpr bool operator==(const Quaternion& o) const
    {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

} // namespace Engine
