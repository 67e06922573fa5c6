/*
 * Creates rotations from Euler angles, axes and directions, converts them back, and blends or
 * compares them. Most paths rest on Normalized, which turns degenerate input into Identity, so
 * callers get a usable rotation rather than a division by zero. LookRotation builds an orthonormal
 * basis and converts it, falling back on FromToRotation when the up vector gives no sideways axis.
 * RotateTowards measures with Angle and then steps with SlerpUnclamped. Since q and -q are the
 * same rotation, the blends and comparisons handle the sign explicitly.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine
{
namespace
{

// The quaternion of an orthonormal basis given as matrix rows r[row][col] (columns are the
// rotated right, up and forward axes). Picks the largest diagonal term for accuracy.
Quaternion FromRotationRows(const float r[3][3])
{
    // For a rotation the trace is 4w² - 1, so a positive trace means |w| is above one half.
    // Otherwise x, y or z is at least that large, and each branch divides by four times the
    // component it picked, so s is never near zero.
    const float trace = r[0][0] + r[1][1] + r[2][2];
    Quaternion q;
    if (trace > 0.0F)
    {
        // s is 4w: the identity has trace 3, giving s = 4 and w = 1.
        const float s = std::sqrt(trace + 1.0F) * 2.0F;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25F * s};
    }
    else if (r[0][0] > r[1][1] && r[0][0] > r[2][2])
    {
        // s is 4|x| here: a half turn about x has diagonal (1, -1, -1), giving s = 4 and x = 1.
        const float s = std::sqrt(1.0F + r[0][0] - r[1][1] - r[2][2]) * 2.0F;
        q = {0.25F * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    }
    else if (r[1][1] > r[2][2])
    {
        const float s = std::sqrt(1.0F + r[1][1] - r[0][0] - r[2][2]) * 2.0F;
        q = {(r[0][1] + r[1][0]) / s, 0.25F * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    }
    else
    {
        const float s = std::sqrt(1.0F + r[2][2] - r[0][0] - r[1][1]) * 2.0F;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25F * s, (r[1][0] - r[0][1]) / s};
    }
    // Removes the rounding error left in the basis vectors.
    return q.Normalized();
}

// Wraps degrees into [0, 360).
float WrapDegrees(float degrees)
{
    return Mathf::Repeat(degrees, 360.0F);
}

} // namespace

Quaternion Quaternion::Euler(const Vector3& degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::Euler(float pitchX, float yawY, float rollZ)
{
    // Quaternions hold half angles: a yaw of 90 gives qy = (0, 0.707, 0, 0.707).
    const float hx = pitchX * Mathf::Deg2Rad * 0.5F;
    const float hy = yawY * Mathf::Deg2Rad * 0.5F;
    const float hz = rollZ * Mathf::Deg2Rad * 0.5F;
    const Quaternion qx{std::sin(hx), 0.0F, 0.0F, std::cos(hx)};
    const Quaternion qy{0.0F, std::sin(hy), 0.0F, std::cos(hy)};
    const Quaternion qz{0.0F, 0.0F, std::sin(hz), std::cos(hz)};
    // EulerAngles inverts exactly this order, so the two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    const Quaternion q = Normalized();
    // Entries of R = Ry·Rx·Rz:  m12 = -sin(pitch); (m02, m22) = cos(pitch)·(sin, cos)(yaw);
    // (m10, m11) = cos(pitch)·(sin, cos)(roll).
    const float m02 = 2.0F * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0F - 2.0F * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0F * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0F - 2.0F * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0F * (q.y * q.z - q.w * q.x);
    // Never negative, so the pitch lies in -90 to 90 before wrapping. Euler(100, 0, 0) therefore
    // comes back as about (80, 180, 180), the same rotation in other angles.
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    // atan2 tolerates rounding that pushes m12 slightly beyond 1, where asin would give NaN.
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw = 0.0F;
    float roll = 0.0F;
    // The limit is about 0.006 degrees from vertical; closer than that both arguments of the yaw
    // and roll atan2 calls are mostly rounding noise.
    if (cosPitch > 1e-4F)
    {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    }
    else
    {
        // Looking straight up or down yaw and roll turn about the same axis: report it all as yaw.
        const float m00 = 1.0F - 2.0F * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0F * (q.x * q.z - q.w * q.y);
        // With the roll taken as 0, m00 is cos(yaw) and m20 is -sin(yaw). At pitch 90, yaw 50 and
        // roll 20 come back as yaw 30, roll 0.
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis)
{
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero())
    {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5F;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const
{
    const Quaternion q = Normalized();
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // With almost no vector part the axis has no direction, and dividing by sinHalf would blow up.
    if (sinHalf < 1e-7F)
    {
        degrees = 0.0F;
        axis = Vector3::Right();
        return;
    }
    // The sign of w is kept, so the angle can exceed 180: w = -0.707 gives 270 degrees. As a
    // result q and -q come out as different angle and axis pairs.
    degrees = WrapDegrees(2.0F * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg);
    axis = Vector3{q.x, q.y, q.z} / sinHalf;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards)
{
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
    {
        return Identity();
    }
    // The operand order fixes the handedness: Up x Forward gives Right. The product vanishes when
    // upwards is zero or parallel to f.
    const Vector3 right = Vector3::Cross(upwards, f).Normalized();
    if (right == Vector3::Zero())
    {
        return FromToRotation(Vector3::Forward(), f);
    }
    // Needs no normalizing, since f and right are perpendicular unit vectors.
    const Vector3 up = Vector3::Cross(f, right);
    const float rows[3][3] = {{right.x, up.x, f.x}, {right.y, up.y, f.y}, {right.z, up.z, f.z}};
    return FromRotationRows(rows);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero())
    {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    // Near opposite, both the cross product and 1 + dot approach zero, so the half-way formula
    // below would lose its axis and could normalize to Identity.
    if (d <= -1.0F + 1e-6F)
    {
        // Opposite vectors: any perpendicular axis works; prefer Up so horizontal turns stay level.
        Vector3 axis = (Vector3::Up() - a * Vector3::Dot(a, Vector3::Up())).Normalized();
        // Happens when a itself points along Up or Down; Right is then perpendicular to it.
        if (axis == Vector3::Zero())
        {
            axis = (Vector3::Right() - a * Vector3::Dot(a, Vector3::Right())).Normalized();
        }
        // A half turn has half angle 90, so w = cos(90) = 0.
        return {axis.x, axis.y, axis.z, 0.0F};
    }
    // The half-way quaternion (cross, 1 + dot), normalized, avoids any trigonometry.
    const Vector3 c = Vector3::Cross(a, b);
    // For Forward to Right the cross product is (0, 1, 0) and the dot 0, so (0, 1, 0, 1)
    // normalizes to a yaw of 90.
    return Quaternion{c.x, c.y, c.z, 1.0F + d}.Normalized();
}

Quaternion Quaternion::Inverse(const Quaternion& q)
{
    // Dividing by the squared length makes q * Inverse(q) the identity for other lengths too: (0,
    // 0, 0, 2) has n = 4 and gives w = 0.5.
    const float n = Dot(q, q);
    if (!(n > 0.0F))
    {
        return Identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const
{
    const float n = std::sqrt(Dot(*this, *this));
    // The negated test sends a NaN length to Identity as well.
    if (!(n > 1e-6F))
    {
        return Identity();
    }
    return {x / n, y / n, z / n, w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b)
{
    // The angle of a⁻¹·b from atan2 of its vector and scalar parts: accurate for small angles.
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // fabs folds q and -q together and keeps the result at 180 or below: a relative turn of 270
    // reads as 90.
    return 2.0F * std::atan2(v, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    // The end points are returned untouched, without normalizing or a change of sign.
    if (t <= 0.0F)
    {
        return a;
    }
    if (t >= 1.0F)
    {
        return b;
    }
    return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // Read as a cosine, so a and b are expected to have unit length. A t outside 0 to 1 continues
    // the turn beyond the end points.
    float cosTheta = Dot(a, b);
    Quaternion end = b;
    if (cosTheta < 0.0F)
    {
        // q and -q are the same rotation; take the one on a's side for the short way round.
        cosTheta = -cosTheta;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    float wa = 1.0F - t;
    float wb = t;
    // Above this, about 3.6 degrees of rotation, sin(theta) gets too small to divide by reliably,
    // and the linear weights are practically the same.
    if (cosTheta < 0.9995F)
    {
        const float theta = std::acos(cosTheta);
        const float sinTheta = std::sin(theta);
        // The weights keep the turning speed constant. For rotations 90 degrees apart theta is 45,
        // and t = 0.5 gives both weights 0.541.
        wa = std::sin((1.0F - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb}
        .Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    // With a negative dot the blend heads for -b, so t = 1 returns b's rotation with its signs
    // flipped.
    const float sign = Dot(a, b) < 0.0F ? -1.0F : 1.0F;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    // The zero test also protects the division below.
    if (angle == 0.0F || maxDegreesDelta >= angle)
    {
        return to;
    }
    // A limit of 30 on a 90 degree gap gives t = 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b, float eps)
{
    const float same = std::fmax(std::fmax(std::fabs(a.x - b.x), std::fabs(a.y - b.y)),
                                 std::fmax(std::fabs(a.z - b.z), std::fabs(a.w - b.w)));
    const float opposite = std::fmax(std::fmax(std::fabs(a.x + b.x), std::fabs(a.y + b.y)),
                                     std::fmax(std::fabs(a.z + b.z), std::fabs(a.w + b.w)));
    // Identity and (0, 0, 0, -1) differ by 2 one way and by 0 the other, so they match. eps bounds
    // components, not degrees.
    return std::fmin(same, opposite) <= eps;
}

} // namespace Engine
