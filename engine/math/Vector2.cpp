/*
 * Measures angles between 2D vectors and moves, limits or smooths them towards a target. The
 * functions keep no state of their own: SmoothDamp carries its motion between calls in the
 * caller's velocity, which must be passed back each step.
 */
#include "engine/math/Vector2.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine
{

float Vector2::Angle(const Vector2& from, const Vector2& to)
{
    return std::fabs(SignedAngle(from, to));
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to)
{
    const Vector2 a = from.Normalized();
    const Vector2 b = to.Normalized();
    // atan2 of the cross and dot stays accurate for nearly parallel vectors, where acos does not.
    return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * Mathf::Rad2Deg;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
{
    const Vector2 toTarget = target - current;
    const float distance = toTarget.Magnitude();
    // The zero test prevents a division by zero when the delta is negative. From (0, 0) to (3, 4)
    // with delta 2, the factor 2 / 5 gives (1.2, 1.6).
    if (distance <= maxDistanceDelta || distance == 0.0F)
    {
        return target;
    }
    return current + toTarget * (maxDistanceDelta / distance);
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength)
{
    // Written as a negation so that NaN also gives Zero.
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

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime)
{
    if (!(deltaTime > 0.0F))
    {
        return current;
    }
    const float time = std::fmax(1e-4F, smoothTime);
    const float omega = 2.0F / time;
    const float k = omega * deltaTime;
    // Approximates exp(-k) by a polynomial: k = 1 gives 1 / 2.715, close to 1 / e.
    const float decay = 1.0F / (1.0F + k + 0.48F * k * k + 0.235F * k * k * k);

    Vector2 change = current - target;
    const Vector2 goal = target;
    if (maxSpeed != Mathf::Infinity)
    {
        // Limits how far ahead the motion aims: speed 10 and time 0.5 allow 5 units.
        change = ClampMagnitude(change, std::fmax(0.0F, maxSpeed) * time);
    }
    const Vector2 movedTarget = current - change;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = movedTarget + (change + temp) * decay;

    const Vector2 before = goal - current;
    const Vector2 after = output - goal;
    const float settle = 1e-6F * std::fmax(1.0F, goal.Magnitude());
    // A non-negative dot means the goal was reached or passed: going from 0 to 10, an output of
    // 10.2 gives 10 * 0.2 > 0. The settle distance grows with the goal's size, as float spacing
    // does.
    if (before == Zero() || Dot(before, after) >= 0.0F || after.SqrMagnitude() <= settle * settle)
    {
        output = goal;
        velocity = Zero();
    }
    return output;
}

} // namespace Engine
