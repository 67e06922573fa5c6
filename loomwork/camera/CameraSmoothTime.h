#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"

namespace Loomwork::Camera
{

// The controller's damping: how long the camera takes to settle on a motor's position and
// direction, and the velocities the critically damped smoothing carries between frames.
class CameraSmoothTime
{
public:
    float positionDuration = 0.1f; // seconds
    float rotationDuration = 0.1f; // seconds
    Engine::Vector3 positionVelocity;
    Engine::Vector3 rotationVelocity;

    Engine::Vector3 GetNextPosition(const Engine::Vector3& current, const Engine::Vector3& target);
    Engine::Vector3 GetNextDirection(const Engine::Vector3& current, const Engine::Vector3& target);

    static void Reflect(Engine::TypeBuilder<CameraSmoothTime>& type);
};

} // namespace Loomwork::Camera
