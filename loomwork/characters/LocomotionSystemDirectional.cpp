/*
 * Walks the capsule along `desiredDirection`, which stays in force from frame to frame until it is
 * set again. Speed and rotation are worked out first, the animator's constraint may change
 * direction and rotation, and the rotation is written after the move.
 */
#include "loomwork/characters/LocomotionSystemDirectional.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"

namespace Loomwork::Characters
{

CharacterLocomotion::LOCOMOTION_SYSTEM LocomotionSystemDirectional::Update()
{
    Engine::CharacterController* controller = characterLocomotion->GetController();
    if (controller == nullptr || !controller->IsActiveAndEnabled())
        return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
    UpdateShared();
    StopAgentDriving();

    Engine::Vector3 direction = desiredDirection;
    const float speed = CalculateSpeed(direction, controller->IsGrounded());
    Engine::Quaternion rotation = UpdateRotation(direction);
    UpdateAnimationConstraints(direction, rotation);
    UpdateSliding();

    // The clamp keeps diagonals from being faster: (1, 0, 1) has length 1.41 and is cut to 1,
    // while a length of 0.5 still walks at half speed.
    direction =
        Engine::Vector3::ClampMagnitude(Engine::Vector3::Scale(direction, HORIZONTAL_PLANE), 1.0F) * speed;
    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    // A dash keeps the facing, so the turn worked out above is dropped.
    if (MoveCapsule(*controller, direction))
        rotation = transform.GetRotation();
    transform.SetRotation(rotation);
    DisableAgent();
    return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
}

} // namespace Loomwork::Characters
