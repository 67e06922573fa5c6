/*
 * Carries a character to a destination and reports back when the go-to ends. SetTarget stores the
 * destination and decides between the navigation mesh and a straight walk; Update then hands each
 * frame to MoveOnPath or MoveStraight for as long as `move` is set. Both measure the distance left
 * and go through Slowing, which blends the facing, to Stopping, which ends the go-to through
 * FinishMovement. With no go-to running, Update only applies vertical speed and rotation to the
 * capsule.
 */
#include "loomwork/characters/LocomotionSystemTarget.h"

#include <algorithm>
#include <utility>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"

namespace Loomwork::Characters
{
namespace
{

using LOCOMOTION_SYSTEM = CharacterLocomotion::LOCOMOTION_SYSTEM;

} // namespace

void LocomotionSystemTarget::SetTarget(const Engine::Ray& ray, std::uint32_t layerMask,
                                       const TargetRotation& rotation, float threshold,
                                       FinishCallback callback)
{
    // A ray that hits nothing leaves the go-to already under way untouched, with its callback, and
    // the new callback is never called.
    if (!Engine::Physics::Raycast(ray.origin, ray.direction, hitBuffer, Engine::Physics::INFINITY_DISTANCE,
                                  layerMask))
        return;
    SetTarget(hitBuffer.point, rotation, threshold, std::move(callback));
}

void LocomotionSystemTarget::SetTarget(const Engine::Vector3& position, const TargetRotation& rotation,
                                       float threshold, FinishCallback callback)
{
    move = true;
    // Each go-to starts out as a straight walk and becomes a path only if FollowPath succeeds
    // below. With the mesh not allowed, no agent or no way found, MoveStraight takes it.
    usingNavmesh = false;
    // A requested threshold can only widen the stopping band: 0 still gives STOP_THRESHOLD.
    stopThreshold = std::max(threshold, STOP_THRESHOLD);
    // A callback this replaces is dropped: the same go-to carries on towards a new place.
    onFinishCallback = std::move(callback);
    Engine::Vector3 destination = position;
    if (characterLocomotion->canUseNavigationMesh)
    {
        characterLocomotion->GenerateNavmeshAgent();
        // The snapped point stays the destination even when FollowPath fails, so the straight walk
        // heads there and not to the position asked for.
        destination = SnapToNavigationMesh(position);
        if (Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent())
            usingNavmesh = FollowPath(*agent, destination);
    }
    targetPosition = destination;
    targetRotation = rotation;
}

bool LocomotionSystemTarget::FollowPath(Engine::NavMeshAgent& agent, const Engine::Vector3& destination)
{
    // The agent may be off from an earlier straight walk or idle frame, and it has to be on before
    // it is given a destination.
    if (!agent.IsEnabled())
        agent.SetEnabled(true);
    agent.updatePosition = true;
    agent.updateUpAxis = true;
    agent.isStopped = false;
    // The agent finds its way from where the character stands (the capsule moved it meanwhile).
    if (agent.SetDestination(destination))
        return true;
    // Without a way there (the character or the destination off the mesh) the capsule goes
    // straight.
    agent.updatePosition = false;
    agent.updateUpAxis = false;
    agent.SetEnabled(false);
    return false;
}

// Stopping is a go-to to the character's own position, so the facing and the callback are handled
// by the usual arrival in a later Update, not inside this call.
void LocomotionSystemTarget::Stop(const TargetRotation& rotation, FinishCallback callback)
{
    const Engine::Vector3 here =
        characterLocomotion->GetCharacter()->GetGameObject().GetTransform().GetPosition();
    SetTarget(here, rotation, 0.0F, std::move(callback));
}

LOCOMOTION_SYSTEM LocomotionSystemTarget::Update()
{
    UpdateShared();
    Engine::CharacterController* controller = characterLocomotion->GetController();
    if (controller == nullptr)
        return LOCOMOTION_SYSTEM::CharacterController;
    if (move && usingNavmesh)
    {
        if (Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent())
            return MoveOnPath(*agent);
        usingNavmesh = false; // the agent went: the capsule takes over
    }
    if (move)
        return MoveStraight(*controller);

    // The first idle frame after a path switches the agent off and gives the character back to the
    // capsule. A callback that started another go-to on arrival has set `move` again, so this is
    // not reached and the agent stays on.
    if (usingNavmesh)
    {
        DisableAgent();
        usingNavmesh = false;
    }
    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    controller->Move(Engine::Vector3::Up() *
                     (characterLocomotion->verticalSpeed * Engine::Time::DeltaTime()));
    transform.SetRotation(UpdateRotation(transform.Forward()));
    return LOCOMOTION_SYSTEM::CharacterController;
}

LOCOMOTION_SYSTEM LocomotionSystemTarget::MoveStraight(Engine::CharacterController& controller)
{
    DisableAgent();
    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    const Engine::Vector3 own = transform.GetPosition();
    const Engine::Vector3 flatTarget = Engine::Vector3::Scale(targetPosition, HORIZONTAL_PLANE);
    // Height is taken out so that a higher or lower target does not tilt the walk: from (0, 1, 0)
    // to (3, 5, 4) the difference is (3, 0, 4), which normalizes to (0.6, 0, 0.8).
    Engine::Vector3 direction = (flatTarget + Engine::Vector3::Up() * own.y - own).Normalized();
    const float speed = CalculateSpeed(direction, controller.IsGrounded());
    Engine::Quaternion rotation = UpdateRotation(direction);
    UpdateAnimationConstraints(direction, rotation);

    const float delta = Engine::Time::DeltaTime();
    Engine::Vector3 step = Engine::Vector3::Scale(direction, HORIZONTAL_PLANE) * (speed * delta);
    // Never past the destination: a frame's step longer than the stopping band would step over it
    // and back for ever.
    const float left = HorizontalDistanceTo(targetPosition);
    // At speed 4 a frame of 0.1 s gives a step of 0.4; with 0.25 left it is cut to 0.25.
    if (step.Magnitude() > left)
        step = step.Normalized() * left;
    controller.Move(step + Engine::Vector3::Up() * (characterLocomotion->verticalSpeed * delta));
    transform.SetRotation(rotation);

    // Measured again after the move, because a collision can leave the capsule short of the step
    // it was given.
    const float distance = HorizontalDistanceTo(targetPosition);
    if (distance <= stopThreshold)
        Stopping();
    else if (distance <= stopThreshold + SLOW_THRESHOLD)
        Slowing(distance);
    return LOCOMOTION_SYSTEM::CharacterController;
}

LOCOMOTION_SYSTEM LocomotionSystemTarget::MoveOnPath(Engine::NavMeshAgent& agent)
{
    if (!agent.IsEnabled())
        agent.SetEnabled(true);
    // Until the path is worked out, its remaining distance says nothing about this go-to and must
    // not be used to end it.
    if (agent.IsPathPending())
        return LOCOMOTION_SYSTEM::NavigationMeshAgent;
    // The agent walks and turns as the character would, also along a path that falls short.
    SteerAgent(agent);
    const Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    if (!agent.HasPath() || agent.GetPathStatus() != Engine::NavMeshPathStatus::PathComplete)
    {
        // The nearer of the two distances counts, and the go-to ends here only once the agent
        // holds no path; while it still has a partial one, the go-to stays open.
        const float remaining =
            std::min(Engine::Vector3::Distance(transform.GetPosition(), agent.GetPathEndPosition()),
                     agent.GetRemainingDistance());
        if (remaining < STOP_THRESHOLD && !agent.HasPath())
            Stopping();
        return LOCOMOTION_SYSTEM::NavigationMeshAgent;
    }
    const float remaining = agent.GetRemainingDistance();
    if (remaining <= stopThreshold)
        Stopping();
    else if (remaining <= stopThreshold + SLOW_THRESHOLD)
        Slowing(remaining);
    else
        Moving();
    UpdateNavmeshAnimationConstraints();
    return LOCOMOTION_SYSTEM::NavigationMeshAgent;
}

void LocomotionSystemTarget::Stopping()
{
    Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent();
    // FollowPath clears this flag again when the next path starts.
    if (agent != nullptr && agent->IsEnabled())
        agent->isStopped = true;
    move = false;
    // The final facing is set outright only when the character faces its movement direction; in
    // the other modes the rotation is left alone here.
    if (targetRotation.hasRotation &&
        GetFaceDirection().direction == CharacterLocomotion::FACE_DIRECTION::MovementDirection)
    {
        characterLocomotion->GetCharacter()->GetGameObject().GetTransform().SetRotation(
            targetRotation.rotation);
    }
    FinishMovement();
}

void LocomotionSystemTarget::Slowing(float distance)
{
    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    const Engine::Quaternion rotation = UpdateRotation(transform.Forward());
    if (targetRotation.hasRotation)
    {
        // The blend runs from the walking rotation far out to the target rotation close in. If the
        // two thresholds add up to 1.5, a distance of 1.5 gives 1 (all walking) and 0.75 gives an
        // even mix.
        transform.SetRotation(Engine::Quaternion::Lerp(targetRotation.rotation, rotation,
                                                       distance / (stopThreshold + SLOW_THRESHOLD)));
    }
}

void LocomotionSystemTarget::Moving()
{
    const Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent();
    if (agent == nullptr)
        return;
    characterLocomotion->GetCharacter()->GetGameObject().GetTransform().SetRotation(
        UpdateRotation(agent->GetDesiredVelocity()));
}

void LocomotionSystemTarget::UpdateNavmeshAnimationConstraints()
{
    ApplyNavmeshAnimationConstraints();
}

void LocomotionSystemTarget::FinishMovement()
{
    move = false;
    // Emptying the member before the call makes the report happen once: when OnDestroy follows an
    // arrival, it finds no callback left. It also means that a callback stored by a SetTarget made
    // during the call is not wiped afterwards.
    FinishCallback callback = std::exchange(onFinishCallback, nullptr);
    if (callback)
        callback();
}

void LocomotionSystemTarget::OnDestroy()
{
    // Another kind of movement takes over (a dash, a hit's scripted movement, lost control, a
    // teleport) or the character goes: the go-to is over, and whoever waits for it hears so.
    FinishMovement();
}

} // namespace Loomwork::Characters
