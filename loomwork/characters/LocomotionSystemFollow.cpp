/*
 * Decides each frame whether the character stands or follows, then hands over to one of two
 * movers: the navigation agent on a path, or the capsule in a straight line. SetFollow picks the
 * mover, and Update drops to the capsule if the agent is gone, which lasts until the next
 * SetFollow. `isFollowing` carries the last decision into the next frame, where it selects the
 * radius that applies.
 */
#include "loomwork/characters/LocomotionSystemFollow.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"

namespace Loomwork::Characters
{
namespace
{

// A followed object that moved less than this since the agent's path was made keeps the path.
constexpr float REPATH_DISTANCE = 0.1F; // units

using LOCOMOTION_SYSTEM = CharacterLocomotion::LOCOMOTION_SYSTEM;

} // namespace

// Needs Setup to have run, as it reads the motor. The character starts out standing, so the outer
// radius applies first.
void LocomotionSystemFollow::SetFollow(Engine::GameObject* target, float innerRadius, float outerRadius)
{
    targetTransform = target;
    minRadius = innerRadius;
    maxRadius = outerRadius;
    // The agent is requested before `usingNavmesh` is worked out, since that depends on one being
    // there.
    if (characterLocomotion->canUseNavigationMesh)
        characterLocomotion->GenerateNavmeshAgent();
    usingNavmesh =
        characterLocomotion->canUseNavigationMesh && characterLocomotion->GetNavmeshAgent() != nullptr;
    isFollowing = false;
}

LOCOMOTION_SYSTEM LocomotionSystemFollow::Update()
{
    UpdateShared();
    Engine::CharacterController* controller = characterLocomotion->GetController();
    if (controller == nullptr)
        return LOCOMOTION_SYSTEM::CharacterController;
    Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent();
    if (agent == nullptr)
        usingNavmesh = false;

    const Engine::GameObject* target = targetTransform.Get();
    const Engine::Vector3 own =
        characterLocomotion->GetCharacter()->GetGameObject().GetTransform().GetPosition();
    const Engine::Vector3 at = target != nullptr ? target->GetTransform().GetPosition() : own;
    const float distance = target != nullptr ? Engine::Vector3::Distance(own, at) : -1.0F;
    // Two radii keep the character from starting and stopping around a single limit. With 2 and 5,
    // it stands at a distance of 4, sets off at 6, walks on through 4 and stops at 2. A missing
    // target means standing.
    const bool stand =
        isFollowing ? target == nullptr || distance <= minRadius : target == nullptr || distance <= maxRadius;

    if (stand)
        Stand(*controller);
    else if (usingNavmesh)
        FollowOnPath(*agent, at);
    else
        FollowStraight(*controller, at);
    return usingNavmesh ? LOCOMOTION_SYSTEM::NavigationMeshAgent : LOCOMOTION_SYSTEM::CharacterController;
}

void LocomotionSystemFollow::Stand(Engine::CharacterController& controller)
{
    isFollowing = false;
    if (!usingNavmesh)
    {
        // Gravity still has to act while the character stands, so the capsule gets the vertical
        // speed alone.
        controller.Move(Engine::Vector3::Up() *
                        (characterLocomotion->verticalSpeed * Engine::Time::DeltaTime()));
        return;
    }
    // Not null here, because Update clears `usingNavmesh` whenever there is no agent.
    Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent();
    if (!agent->IsEnabled())
        agent->SetEnabled(true);
    agent->isStopped = true;
}

void LocomotionSystemFollow::FollowStraight(Engine::CharacterController& controller,
                                            const Engine::Vector3& target)
{
    isFollowing = true;
    DisableAgent();
    Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    const Engine::Vector3 own = transform.GetPosition();
    Engine::Vector3 direction = Engine::Vector3::Scale(target - own, HORIZONTAL_PLANE).Normalized();
    const float speed = CalculateSpeed(direction, controller.IsGrounded());
    Engine::Quaternion rotation = UpdateRotation(direction);
    UpdateAnimationConstraints(direction, rotation);
    // Moves the capsule directly instead of through MoveCapsule, so a slide, dash or scripted
    // movement plays no part. The direction is flattened again because the constraint may have put
    // the character's forward in its place.
    controller.Move((Engine::Vector3::Scale(direction, HORIZONTAL_PLANE) * speed +
                     Engine::Vector3::Up() * characterLocomotion->verticalSpeed) *
                    Engine::Time::DeltaTime());
    transform.SetRotation(rotation);
    Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent();
    if (agent != nullptr && agent->IsOnNavMesh())
        agent->Warp(transform.GetPosition());
}

void LocomotionSystemFollow::FollowOnPath(Engine::NavMeshAgent& agent, const Engine::Vector3& target)
{
    isFollowing = true;
    // Strategies that move the capsule switch the agent off and clear its update flags, so all
    // three are restored before it walks.
    if (!agent.IsEnabled())
        agent.SetEnabled(true);
    agent.updatePosition = true;
    agent.updateUpAxis = true;
    const Engine::Vector3 destination = SnapToNavigationMesh(target);
    // The path is made again only once the followed object has moved on from where it was.
    if (!agent.HasPath() || Engine::Vector3::Distance(agent.GetDestination(), destination) > REPATH_DISTANCE)
        agent.SetDestination(destination);
    // Steering comes first because it lets the agent go, and the constraint after it may stop it
    // again.
    SteerAgent(agent);
    UpdateNavmeshAnimationConstraints();
}

void LocomotionSystemFollow::UpdateNavmeshAnimationConstraints()
{
    ApplyNavmeshAnimationConstraints();
}

} // namespace Loomwork::Characters
