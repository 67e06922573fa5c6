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

    Engine::Vector3 direction = desiredDirection;
    const float speed = CalculateSpeed(direction, controller->IsGrounded());
    Engine::Quaternion rotation = UpdateRotation(direction);
    UpdateAnimationConstraints(direction, rotation);
    UpdateSliding();

    direction =
        Engine::Vector3::ClampMagnitude(Engine::Vector3::Scale(direction, HORIZONTAL_PLANE), 1.0F) * speed;
    if (isSliding)
        direction = slideDirection;
    direction += Engine::Vector3::Up() * characterLocomotion->verticalSpeed;

    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    if (isRootMoving)
    {
        UpdateRootMovement(Engine::Vector3::Up() * characterLocomotion->verticalSpeed);
    }
    else
    {
        if (isDashing)
        {
            // A dash goes where it was aimed, unturned and free of gravity.
            direction = dashVelocity;
            rotation = transform.GetRotation();
        }
        controller->Move(direction * Engine::Time::DeltaTime());
    }
    transform.SetRotation(rotation);
    return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
}

} // namespace Loomwork::Characters
