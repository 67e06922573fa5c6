/*
 * Measures, turns, projects and smooths 3D vectors. The turning functions split a vector into
 * direction and length, rotate the direction with a quaternion about an axis from TurnAxis, and
 * change the length separately. Vectors too short to have a direction fall back to straight-line
 * movement. SmoothDamp is the one function that writes to an argument: the caller keeps its
 * velocity from step to step.
 */
#include "engine/math/Vector3.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Engine
{
namespace
{

// A unit axis perpendicular to the unit vector v, preferring one in the plane of v and Up so
// that half turns of horizontal directions happen about Up.
Vector3 PerpendicularAxis(const Vector3& v)
{
    // Removes the part of Up that lies along v. Forward has none, so its axis is Up itself.
    Vector3 axis = (Vector3::Up() - v * Vector3::Dot(v, Vector3::Up())).Normalized();
    if (axis == Vector3::Zero())
    {
        // v is vertical here, so Right is perpendicular to it and cannot cancel out as well.
        axis = (Vector3::Right() - v * Vector3::Dot(v, Vector3::Right())).Normalized();
    }
    return axis;
}

// The axis turning unit a towards unit b (sign chosen so a positive angle turns a to b).
Vector3 TurnAxis(const Vector3& a, const Vector3& b)
{
    const Vector3 axis = Vector3::Cross(a, b).Normalized();
    // The cross product vanishes for parallel and opposite vectors. Opposite ones still need an
    // axis for the half turn; for parallel ones the angle is zero and the choice hardly matters.
    return axis == Vector3::Zero() ? PerpendicularAxis(a) : axis;
}

} // namespace

float Vector3::Angle(const Vector3& from, const Vector3& to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where acos does not.
    return std::atan2(Cross(a, b).Magnitude(), Dot(a, b)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    const float unsignedAngle = Angle(from, to);
    // Just the sign of the dot counts, so axis need not be unit length; a dot of exactly zero
    // keeps the angle positive.
    return Dot(axis, Cross(from, to)) < 0.0F ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    const Vector3 da = a.Normalized();
    const Vector3 db = b.Normalized();
    if (da == Zero() || db == Zero())
    {
        return LerpUnclamped(a, b, t);
    }
    const float magnitude = Mathf::LerpUnclamped(a.Magnitude(), b.Magnitude(), t);
    const float angle = Angle(da, db);
    // Halfway from (0, 0, 2) to (4, 0, 0), the length is 3 and the turn is 45 of 90 degrees about
    // Up, giving about (2.12, 0, 2.12). A t above 1 keeps turning past b.
    const Vector3 direction = Quaternion::AngleAxis(angle * t, TurnAxis(da, db)) * da;
    return direction * magnitude;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
{
    const Vector3 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0F)
    {
        return target;
    }
    return current + toTarget * (maxDistanceDelta / distance);
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta)
{
    const Vector3 da = current.Normalized();
    const Vector3 db = target.Normalized();
    if (da == Zero() || db == Zero())
    {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const float magnitude = Mathf::MoveTowards(current.Magnitude(), target.Magnitude(), maxMagnitudeDelta);
    const float angle = Angle(da, db) * Mathf::Deg2Rad;
    // Returning the target direction itself avoids overshoot and leaves no rounding error from a
    // rotation.
    if (angle <= maxRadiansDelta)
    {
        return db * magnitude;
    }
    // The limit is in radians but AngleAxis is given degrees, as in SlerpUnclamped. A negative
    // limit turns away from the target.
    const Vector3 direction = Quaternion::AngleAxis(maxRadiansDelta * Mathf::Rad2Deg, TurnAxis(da, db)) * da;
    return direction * magnitude;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal)
{
    const float sqr = Dot(onNormal, onNormal);
    // Avoids dividing by almost nothing; ProjectOnPlane then returns its vector unchanged.
    if (sqr < 1e-15F)
    {
        return Zero();
    }
    // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4, 0) onto (2,
    // 0, 0) gives (2, 0, 0) * 6 / 4 = (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength)
{
    if (!(maxLength > 0.0F))
    {
        return Zero();
    }
    if (v.SqrMagnitude() > maxLength * maxLength)
    {
        return v.Normalized() * maxLength;
    }
    return v;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime)
{
    // With no time elapsed, or a NaN step, velocity is left untouched too.
    if (!(deltaTime > 0.0F))
    {
        return current;
    }
    // The floor keeps omega finite when smoothTime is zero or negative.
    const float time = std::fmax(1e-4F, smoothTime);
    const float omega = 2.0F / time;
    const float k = omega * deltaTime;
    const float decay = 1.0F / (1.0F + k + 0.48F * k * k + 0.235F * k * k * k);

    const Vector3 goal = target;
    Vector3 change = current - target;
    if (maxSpeed != Mathf::Infinity)
    {
        // Clamping the whole vector instead of each component keeps the direction of travel.
        change = ClampMagnitude(change, std::fmax(0.0F, maxSpeed) * time);
    }
    const Vector3 movedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    // temp must be computed first, since it uses the velocity from before this step.
    velocity = (velocity - temp * omega) * decay;
    // From x = 0 at rest to 10, with smoothTime 1 and deltaTime 0.5, change and temp are both -10
    // and decay is 0.368, so x becomes about 2.63.
    Vector3 output = movedTarget + (change + temp) * decay;

    // Reaching or passing the goal (or starting on it) ends the motion exactly on it.
    const Vector3 before = goal - current;
    const Vector3 after = output - goal;
    const float settle = 1e-6F * std::fmax(1.0F, goal.Magnitude());
    if (before == Zero() || Dot(before, after) >= 0.0F || after.SqrMagnitude() <= settle * settle)
    {
        output = goal;
        // Leftover velocity would carry the next call away from the goal.
        velocity = Zero();
    }
    return output;
}

} // namespace Engine
