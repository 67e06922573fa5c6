/*
 * Eases three Euler angles towards targets taken from a quaternion. Setting a target restarts the
 * clock on each axis but keeps the current angle, so a turn carries on from there. The getters
 * only read, so the angles move only through Update or Advance.
 */
#include "loomwork/characters/CharacterAnimatorRotation.h"

#include "engine/math/Mathf.h"

namespace Loomwork::Characters
{

float CharacterAnimatorRotation::AnimFloat::Update(float now)
{
    // The fraction counts from SetTarget but applies to the already moved value: from 0 to 90,
    // updates at a quarter and half of ROTATION_SMOOTH give 22.5, then 56.25.
    value = Engine::Mathf::LerpAngle(value, target, (now - time) / ROTATION_SMOOTH);
    return value;
}

void CharacterAnimatorRotation::AnimFloat::SetTarget(float degrees, float now)
{
    target = degrees;
    time = now;
}

Engine::Quaternion CharacterAnimatorRotation::Update(float now)
{
    return Engine::Quaternion::Euler(x.Update(now), y.Update(now), z.Update(now));
}

void CharacterAnimatorRotation::Advance(float now)
{
    x.Update(now);
    y.Update(now);
    z.Update(now);
}

Engine::Quaternion CharacterAnimatorRotation::GetCurrentRotation() const
{
    return Engine::Quaternion::Euler(x.value, y.value, z.value);
}

Engine::Quaternion CharacterAnimatorRotation::GetTargetRotation() const
{
    return Engine::Quaternion::Euler(x.target, y.target, z.target);
}

void CharacterAnimatorRotation::SetQuaternion(const Engine::Quaternion& rotation, float now)
{
    const Engine::Vector3 euler = rotation.EulerAngles();
    x.SetTarget(euler.x, now);
    y.SetTarget(euler.y, now);
    z.SetTarget(euler.z, now);
}

} // namespace Loomwork::Characters
