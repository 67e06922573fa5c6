/*
 * Damps the camera's position and direction towards a target, with one velocity kept for each
 * between calls. Both methods share the frame's delta time but no other state, so either can be
 * used without the other. Each is meant to be fed its own earlier result as the current value.
 */
#include "loomwork/camera/CameraSmoothTime.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Loomwork::Camera
{

Engine::Vector3 CameraSmoothTime::GetNextPosition(const Engine::Vector3& current,
                                                  const Engine::Vector3& target)
{
    // Infinity leaves the speed uncapped, so positionDuration alone sets how quickly the gap
    // closes.
    return Engine::Vector3::SmoothDamp(current, target, positionVelocity, positionDuration,
                                       Engine::Mathf::Infinity, Engine::Time::DeltaTime());
}

Engine::Vector3 CameraSmoothTime::GetNextDirection(const Engine::Vector3& current,
                                                   const Engine::Vector3& target)
{
    // The direction is damped as a plain vector, not as a rotation, and is not normalized here, so
    // its length can vary on the way.
    return Engine::Vector3::SmoothDamp(current, target, rotationVelocity, rotationDuration,
                                       Engine::Mathf::Infinity, Engine::Time::DeltaTime());
}

void CameraSmoothTime::Reflect(Engine::TypeBuilder<CameraSmoothTime>& type)
{
    // Each AtLeast(0) applies to the field named just before it and keeps that duration from being
    // negative.
    type.Name("Loomwork.Camera.CameraSmoothTime")
        .Field("positionDuration", &CameraSmoothTime::positionDuration)
        .AtLeast(0)
        .Field("rotationDuration", &CameraSmoothTime::rotationDuration)
        .AtLeast(0)
        .Field("positionVelocity", &CameraSmoothTime::positionVelocity)
        .Field("rotationVelocity", &CameraSmoothTime::rotationVelocity);
}

} // namespace Loomwork::Camera
