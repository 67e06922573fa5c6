/*
 * Turns the character on the spot: UpdateRotation supplies this frame's rotation, and the capsule
 * moves by its vertical speed alone. Alongside, `pivotSpeed` is set from where `desiredDirection`
 * lies relative to the character.
 */
#include "loomwork/characters/LocomotionSystemRotation.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"

namespace Loomwork::Characters
{

CharacterLocomotion::LOCOMOTION_SYSTEM LocomotionSystemRotation::Update()
{
    UpdateShared();
    Engine::CharacterController* controller = characterLocomotion->GetController();
    if (controller == nullptr)
        return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    // Both axes are taken before the new rotation is written, so the signal measures the turn from
    // where the frame began.
    const Engine::Vector3 forward = transform.Forward();
    StopAgentDriving();
    const Engine::Vector3 right = transform.GetRotation() * Engine::Vector3::Right();
    const Engine::Quaternion rotation = UpdateRotation(desiredDirection);

    // The animator's turning signal: which way, and how hard; a direction behind turns at full.
    const float ahead = Engine::Vector3::Dot(forward, desiredDirection);
    // Facing +z, a direction of (0.6, 0, 0.8) gives ahead 0.8 and side 0.6, so the signal is 0.6.
    // For (-0.6, 0, -0.8) ahead is negative and the signal is a full -1.
    const float side = Engine::Vector3::Dot(right, desiredDirection);
    if (std::fabs(ahead) < ERROR_MARGIN)
        pivotSpeed = 0.0F;
    else if (ahead < 0.0F)
        pivotSpeed = side >= 0.0F ? 1.0F : -1.0F;
    else
        pivotSpeed = side;

    transform.SetRotation(rotation);
    controller->Move(Engine::Vector3::Up() *
                     (characterLocomotion->verticalSpeed * Engine::Time::DeltaTime()));
    DisableAgent();
    return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
}

} // namespace Loomwork::Characters
