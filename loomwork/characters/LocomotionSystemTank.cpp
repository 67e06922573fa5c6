/*
 * Moves the capsule along a direction and turns it by a separate input, once per frame. The shared
 * update comes first; then the direction becomes a constrained displacement, the capsule moves,
 * and the turn is multiplied onto the rotation last. The agent is stopped before the move and
 * disabled after it.
 */
#include "loomwork/characters/LocomotionSystemTank.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"

namespace Loomwork::Characters
{

CharacterLocomotion::LOCOMOTION_SYSTEM LocomotionSystemTank::Update()
{
    UpdateShared();
    Engine::CharacterController* controller = characterLocomotion->GetController();
    if (controller == nullptr)
        return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
    const float delta = Engine::Time::DeltaTime();
    StopAgentDriving();

    Engine::Vector3 direction = desiredDirection;
    const float speed = CalculateSpeed(direction, controller->IsGrounded());
    Engine::Quaternion held = Engine::Quaternion::Identity();
    UpdateAnimationConstraints(direction, held);
    direction *= speed;
    // A turn input of 0.5, an angular speed of 180 and a frame of 0.02 s give an angle of 1.8.
    pivotSpeed = rotationY * characterLocomotion->angularSpeed * delta;
    // An animation that holds the character in place holds its facing too.
    const bool turnHeld =
        characterLocomotion->animatorConstraint == CharacterLocomotion::ANIM_CONSTRAINT::KEEP_POSITION;
    Engine::Quaternion turn = turnHeld ? Engine::Quaternion::Identity()
                                       : Engine::Quaternion::AngleAxis(pivotSpeed, Engine::Vector3::Up());

    UpdateSliding();
    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    // A true result from MoveCapsule drops this frame's turn, so the rotation stays as it was.
    if (MoveCapsule(*controller, direction))
        turn = Engine::Quaternion::Identity();
    transform.SetRotation(transform.GetRotation() * turn);
    DisableAgent();
    return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
}

} // namespace Loomwork::Characters
