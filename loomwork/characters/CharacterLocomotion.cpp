/*
 * Runs a character's motor one frame at a time: the active strategy moves the capsule, vertical
 * speed is integrated, and the result goes into the owner's state record. Setup must come first,
 * since it supplies the owner and controller without which Update returns at once. Movement
 * requests such as SetTarget, FollowTarget or Dash pick a strategy through ChangeLocomotionSystem
 * and hand it their arguments. Jump and UpdateVerticalSpeed share the vertical speed, the last
 * ground time and the jump chain: the first raises the speed and the chain, the second resets the
 * chain on ground contact.
 */
#include "loomwork/characters/CharacterLocomotion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/ILocomotionSystem.h"
#include "loomwork/characters/LocomotionSystemDirectional.h"
#include "loomwork/characters/LocomotionSystemFollow.h"
#include "loomwork/characters/LocomotionSystemRotation.h"
#include "loomwork/characters/LocomotionSystemTank.h"
#include "loomwork/characters/LocomotionSystemTarget.h"

namespace Loomwork::Characters
{

// Defined here because the header only forward-declares ILocomotionSystem, and destroying the
// unique_ptr members needs the complete type.
CharacterLocomotion::CharacterLocomotion() = default;
CharacterLocomotion::~CharacterLocomotion() = default;

// Members the assignment skips keep their in-class defaults, so a copy has no owner, controller or
// strategy until Setup is called on it.
CharacterLocomotion::CharacterLocomotion(const CharacterLocomotion& other)
{
    *this = other;
}

// The unique_ptr members rule out a defaulted copy, so a new setting must be added to this list by
// hand or copies will lose it.
CharacterLocomotion& CharacterLocomotion::operator=(const CharacterLocomotion& other)
{
    if (this == &other)
        return *this;
    isControllable = other.isControllable;
    isBusy = other.isBusy;
    runSpeed = other.runSpeed;
    angularSpeed = other.angularSpeed;
    gravity = other.gravity;
    maxFallSpeed = other.maxFallSpeed;
    canRun = other.canRun;
    canJump = other.canJump;
    jumpForce = other.jumpForce;
    jumpTimes = other.jumpTimes;
    timeBetweenJumps = other.timeBetweenJumps;
    pushForce = other.pushForce;
    terrainNormal = other.terrainNormal;
    verticalSpeed = other.verticalSpeed;
    overrideFaceDirection = other.overrideFaceDirection;
    overrideFaceDirectionTarget = other.overrideFaceDirectionTarget;
    faceDirection = other.faceDirection;
    faceDirectionTarget = other.faceDirectionTarget;
    canUseNavigationMesh = other.canUseNavigationMesh;
    avoidanceType = other.avoidanceType;
    lastGroundTime = other.lastGroundTime;
    lastJumpTime = other.lastJumpTime;
    jumpChain = other.jumpChain;
    animatorConstraint = other.animatorConstraint;
    useGravity = other.useGravity;
    // The owner, controller and strategy belong to the character that set this motor up.
    return *this;
}

void CharacterLocomotion::Setup(Character& owner)
{
    // Starting both clocks at the current time keeps an immediate first ground contact from
    // counting as a landing. It also makes the first jump wait out timeBetweenJumps.
    lastGroundTime = Engine::Time::GameTime();
    lastJumpTime = lastGroundTime;
    character = &owner;
    characterController = owner.GetGameObject().GetComponent<Engine::CharacterController>();
    currentLocomotionType = LOCOMOTION_SYSTEM::CharacterController;
    shutDown = false;
    GenerateNavmeshAgent();
    SetDirectionalDirection(Engine::Vector3::Zero());
}

void CharacterLocomotion::Shutdown()
{
    if (shutDown)
        return;
    shutDown = true;
    // The member is emptied before OnDestroy runs, so code called from there finds no current
    // strategy, and the flag set above makes a nested Shutdown return at once.
    if (std::unique_ptr<ILocomotionSystem> last = std::move(currentLocomotionSystem))
    {
        last->OnDestroy();
        Retire(std::move(last));
    }
}

void CharacterLocomotion::GenerateNavmeshAgent()
{
    // A repeated call does nothing once an agent is held. An agent already on the object is taken
    // over before a new one is added.
    if (!canUseNavigationMesh || character == nullptr || navmeshAgent.Get() != nullptr)
        return;
    Engine::GameObject& owner = character->GetGameObject();
    Engine::NavMeshAgent* agent = owner.GetComponent<Engine::NavMeshAgent>();
    if (agent == nullptr)
        agent = owner.AddComponent<Engine::NavMeshAgent>();
    if (agent == nullptr)
        return;
    // The capsule moves the character until a strategy hands the agent a path.
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->updateUpAxis = false;
    if (const Engine::CharacterController* controller = characterController.Get())
    {
        agent->radius = controller->radius;
        agent->height = controller->height;
    }
    agent->acceleration = ACCELERATION;
    navmeshAgent = agent;
}

void CharacterLocomotion::Retire(std::unique_ptr<ILocomotionSystem> strategy)
{
    // Outside a strategy step the pointer is not moved on, so the strategy dies with the
    // parameter. Inside one it is parked until Update's counter is back at 0.
    if (strategyUpdates > 0)
        retiredLocomotionSystems.push_back(std::move(strategy));
}

void CharacterLocomotion::Update()
{
    if (character == nullptr || characterController.Get() == nullptr || shutDown)
        return;
    currentLocomotionType = LOCOMOTION_SYSTEM::CharacterController;
    if (currentLocomotionSystem != nullptr)
    {
        // The counter is above 0 while the strategy's own code is on the stack. Deleting a
        // strategy replaced during that time would leave its Update running on freed memory. Only
        // the outermost step empties the list, which also covers an Update called from within an
        // Update.
        ++strategyUpdates;
        currentLocomotionType = currentLocomotionSystem->Update();
        --strategyUpdates;
        if (strategyUpdates == 0)
            retiredLocomotionSystems.clear();
    }
    Engine::NavMeshAgent* agent = navmeshAgent.Get();
    if (currentLocomotionType == LOCOMOTION_SYSTEM::NavigationMeshAgent && agent != nullptr)
    {
        // The agent counts as grounded except on an off-mesh link, where gravity builds up as it
        // does in the air.
        UpdateVerticalSpeed(!agent->IsOnOffMeshLink());
        // The field is public and can be written past the limits Reflect declares, so it is
        // clamped before the cast: -2 becomes 0.
        agent->obstacleAvoidanceType = static_cast<Engine::ObstacleAvoidanceType>(std::clamp(
            avoidanceType, 0,
            static_cast<std::int32_t>(Engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance)));
    }
    else
    {
        UpdateVerticalSpeed(characterController.Get()->IsGrounded());
    }
    UpdateCharacterState(currentLocomotionType);
}

void CharacterLocomotion::UpdateVerticalSpeed(bool isGrounded)
{
    const float delta = Engine::Time::DeltaTime();
    const double now = Engine::Time::GameTime();
    verticalSpeed += useGravity ? gravity * delta : 0.0F;
    if (isGrounded)
    {
        // While standing, lastGroundTime is one frame old, so the frame length is added to the
        // grace: with 0.02 s frames a landing needs more than 0.32 s off the ground. onLand runs
        // before the clamp below, so listeners get the speed of impact.
        if (now - lastGroundTime > static_cast<double>(delta) + JUMP_COYOTE_TIME)
            character->onLand.Invoke(verticalSpeed);
        jumpChain = 0;
        lastGroundTime = now;
        // Keeps gravity from piling up while standing: -30 becomes -9.8, yet the positive speed of
        // a jump passes unchanged.
        verticalSpeed = std::max(verticalSpeed, MAX_GROUND_VSPEED);
    }
    // The absolute value lets the limit be entered with either sign. The bound lies on the side
    // gravity pulls towards: with the defaults -120 becomes -100, while upward speed is not
    // limited.
    const float fallLimit = std::fabs(maxFallSpeed);
    verticalSpeed = gravity > 0.0F ? std::min(verticalSpeed, fallLimit) : std::max(verticalSpeed, -fallLimit);
}

void CharacterLocomotion::UpdateCharacterState(LOCOMOTION_SYSTEM type)
{
    Engine::CharacterController* controller = characterController.Get();
    const Engine::NavMeshAgent* agent = navmeshAgent.Get();
    const double now = Engine::Time::GameTime();
    Engine::Vector3 velocity = controller->GetVelocity();
    // The grace bridges short losses of contact: after a last contact at 5.00 s the record still
    // says grounded at 5.08 s, but at 5.12 s only if the controller itself reports ground.
    bool grounded = controller->IsGrounded() || now - lastGroundTime < GROUND_TIME_OFFSET;
    if (type == LOCOMOTION_SYSTEM::NavigationMeshAgent && agent != nullptr)
    {
        // When the agent reports zero, the controller's velocity stands, so movement made by the
        // capsule still shows in the record.
        if (agent->GetVelocity() != Engine::Vector3::Zero())
            velocity = agent->GetVelocity();
        grounded = !agent->IsOnOffMeshLink() || now - lastGroundTime < GROUND_TIME_OFFSET;
    }

    // Local axes make the values independent of the way the character faces: a local velocity of
    // (3, 0, 3) gives a heading of atan2(3, 3), about 0.785 radians.
    const Engine::Vector3 local =
        character->GetGameObject().GetTransform().InverseTransformDirection(velocity);
    Character::State& state = character->characterState;
    state.forwardSpeed = local;
    state.sidesSpeed = std::atan2(local.x, local.z);
    state.verticalSpeed = local.y;
    state.pivotSpeed = currentLocomotionSystem != nullptr ? currentLocomotionSystem->pivotSpeed : 0.0F;
    state.isGrounded = grounded ? 1.0F : 0.0F;
    state.isSliding = currentLocomotionSystem != nullptr && currentLocomotionSystem->isSliding ? 1.0F : 0.0F;
    state.isDashing =
        currentLocomotionSystem != nullptr && currentLocomotionSystem->IsDashing() ? 1.0F : 0.0F;
    state.normal = terrainNormal;
}

std::int32_t CharacterLocomotion::Jump()
{
    return Jump(jumpForce);
}

std::int32_t CharacterLocomotion::Jump(float force)
{
    if (character == nullptr)
        return -1;
    const double now = Engine::Time::GameTime();
    const Engine::CharacterController* controller = characterController.Get();
    const bool grounded =
        (controller != nullptr && controller->IsGrounded()) || now < lastGroundTime + JUMP_COYOTE_TIME;
    // Ground contact or a jump left in the chain is enough, but the pause applies to both. With
    // the defaults and a jump from the ground at 10.0 s, the ground window stays open until 10.3
    // s, while the pause refuses another jump until after 10.5 s. A pause shorter than the window
    // would let it grant an extra jump.
    const bool allowed =
        (grounded || jumpChain < jumpTimes) && lastJumpTime + timeBetweenJumps < now && canJump && !isBusy;
    if (!allowed)
        return -1;
    // Replaces the current speed instead of adding to it, so a jump made while falling starts as
    // fast as one from the ground.
    verticalSpeed = force;
    lastJumpTime = now;
    // Listeners receive the number of jumps made before this one, 0 for the first, while the
    // caller gets that number plus one.
    character->onJump.Invoke(jumpChain);
    return ++jumpChain;
}

void CharacterLocomotion::Dash(const Engine::Vector3& direction, float impulse, float duration, float drag)
{
    // Selecting the directional strategy first replaces a go-to or follow in progress and provides
    // the strategy the next line dereferences. RootMovement relies on the same order.
    SetDirectionalDirection(Engine::Vector3::Zero());
    currentLocomotionSystem->Dash(direction, impulse, duration, drag);
}

void CharacterLocomotion::RootMovement(float impulse, float duration, float gravityInfluence,
                                       const Engine::AnimationCurve& acForward,
                                       const Engine::AnimationCurve& acSides,
                                       const Engine::AnimationCurve& acVertical)
{
    SetDirectionalDirection(Engine::Vector3::Zero());
    currentLocomotionSystem->RootMovement(impulse, duration, gravityInfluence, acForward, acSides,
                                          acVertical);
}

void CharacterLocomotion::ChangeHeight(float height)
{
    Engine::CharacterController* controller = characterController.Get();
    if (controller == nullptr)
        return;
    controller->height = height;
    // Half the height as centre puts the bottom of the capsule on the origin: a height of 2 gives
    // a centre at y = 1. Both fields are written before Refresh so that it sees a matching pair.
    controller->center = Engine::Vector3::Up() * (height * 0.5F);
    controller->Refresh();
    if (Engine::NavMeshAgent* agent = navmeshAgent.Get())
        agent->height = height;
}

void CharacterLocomotion::Teleport(const Engine::Vector3& position)
{
    if (character == nullptr)
        return;
    // Writing the transform moves the capsule there without sweeping.
    character->GetGameObject().GetTransform().SetPosition(position);
    Engine::NavMeshAgent* agent = navmeshAgent.Get();
    // An agent that drove the last frame is warped too, so that its own position agrees with the
    // transform.
    if (currentLocomotionType == LOCOMOTION_SYSTEM::NavigationMeshAgent && agent != nullptr)
        agent->Warp(position);
}

void CharacterLocomotion::Teleport(const Engine::Vector3& position, const Engine::Quaternion& rotation)
{
    if (character == nullptr)
        return;
    Teleport(position);
    character->GetGameObject().GetTransform().SetRotation(rotation);
    // A teleported character stands facing its new way: keeping an old walking direction (or a
    // destination) would carry it off from where it was put.
    SetDirectionalDirection(Engine::Vector3::Zero());
    // Written after the switch, so that the zero direction passed above cannot overwrite the new
    // facing.
    currentLocomotionSystem->movementDirection = rotation * Engine::Vector3::Forward();
}

void CharacterLocomotion::SetIsControllable(bool value)
{
    // An unchanged value ends here, so onIsControllable fires only on a real change. Taking
    // control away also stops the current movement, while giving it back leaves the strategy as it
    // is.
    if (value == isControllable)
        return;
    isControllable = value;
    if (!value)
        SetDirectionalDirection(Engine::Vector3::Zero());
    if (character != nullptr)
        character->onIsControllable.Invoke(value);
}

// Without a strategy, as before Setup, this and GetMovementDirection return the zero vector, which
// callers must not treat as a heading.
Engine::Vector3 CharacterLocomotion::GetAimDirection() const
{
    return currentLocomotionSystem != nullptr ? currentLocomotionSystem->aimDirection
                                              : Engine::Vector3::Zero();
}

Engine::Vector3 CharacterLocomotion::GetMovementDirection() const
{
    return currentLocomotionSystem != nullptr ? currentLocomotionSystem->movementDirection
                                              : Engine::Vector3::Zero();
}

void CharacterLocomotion::SetDirectionalDirection(const Engine::Vector3& direction,
                                                  const Engine::Quaternion& rotation)
{
    (void)rotation;
    // When this kind is already active the same object is used again, so a call every frame does
    // not build a new strategy.
    ChangeLocomotionSystem<LocomotionSystemDirectional>().SetDirection(direction);
}

void CharacterLocomotion::SetTankDirection(const Engine::Vector3& direction, float rotationY)
{
    ChangeLocomotionSystem<LocomotionSystemTank>().SetDirection(direction, rotationY);
}

void CharacterLocomotion::SetRotation(const Engine::Vector3& direction)
{
    ChangeLocomotionSystem<LocomotionSystemRotation>().SetDirection(direction);
}

void CharacterLocomotion::SetTarget(const Engine::Ray& ray, std::uint32_t layerMask,
                                    const TargetRotation& rotation, float stopThreshold,
                                    std::function<void()> callback)
{
    ChangeLocomotionSystem<LocomotionSystemTarget>().SetTarget(ray, layerMask, rotation, stopThreshold,
                                                               std::move(callback));
}

void CharacterLocomotion::SetTarget(const Engine::Vector3& position, const TargetRotation& rotation,
                                    float stopThreshold, std::function<void()> callback)
{
    ChangeLocomotionSystem<LocomotionSystemTarget>().SetTarget(position, rotation, stopThreshold,
                                                               std::move(callback));
}

void CharacterLocomotion::Stop(const TargetRotation& rotation, std::function<void()> callback)
{
    ChangeLocomotionSystem<LocomotionSystemTarget>().Stop(rotation, std::move(callback));
}

void CharacterLocomotion::FollowTarget(Engine::GameObject* target, float minRadius, float maxRadius)
{
    ChangeLocomotionSystem<LocomotionSystemFollow>().SetFollow(target, minRadius, maxRadius);
}

float CharacterLocomotion::TurnDuration(float angle) const
{
    // The negated comparison also catches a NaN speed, for which > is false.
    if (!(angularSpeed > 0.0F) || !std::isfinite(angle))
        return 0.0F;
    // The sign of the angle does not matter: -180 degrees at 540 degrees per second takes about
    // 0.33 s. A tiny speed can overflow the division to infinity, which the next line turns into
    // 0.
    const float duration = std::fabs(angle) / angularSpeed;
    return std::isfinite(duration) ? duration : 0.0F;
}

void CharacterLocomotion::OnControllerColliderHit(const Engine::ControllerColliderHit& hit)
{
    if (pushForce < std::numeric_limits<float>::min())
        return;
    const float angle = Engine::Vector3::Angle(hit.normal, Engine::Vector3::Up());
    // Walls at 90 degrees and ceilings leave the last ground normal in place.
    if (angle < 90.0F)
        terrainNormal = hit.normal;
    const float step = Engine::Time::FixedDeltaTime();
    // A physics step of 0 gives no push rather than an infinite one.
    if (angle < 5.0F || angle > 90.0F || hit.rigidbody == nullptr || hit.rigidbody->isKinematic ||
        step <= 0.0F)
        return;
    const Engine::Vector3 velocity =
        hit.controller != nullptr ? hit.controller->GetVelocity() : Engine::Vector3::Zero();
    // Dividing by the physics step turns the velocity into a force: 4 units per second with a step
    // of 0.02 s and a pushForce of 1 gives 200.
    hit.rigidbody->AddForceAtPosition(velocity / step * pushForce, hit.point);
}

void CharacterLocomotion::Reflect(Engine::TypeBuilder<CharacterLocomotion>& type)
{
    // Choices and ClampedTo qualify the field listed just before them. The choice names follow the
    // FACE_DIRECTION values 0 to 4, so the two orders must stay the same. Running values such as
    // verticalSpeed and jumpChain are not registered.
    type.Name("Loomwork.Characters.CharacterLocomotion")
        .Field("isControllable", &CharacterLocomotion::isControllable)
        .Field("isBusy", &CharacterLocomotion::isBusy)
        .Field("runSpeed", &CharacterLocomotion::runSpeed)
        .Field("angularSpeed", &CharacterLocomotion::angularSpeed)
        .Field("gravity", &CharacterLocomotion::gravity)
        .Field("maxFallSpeed", &CharacterLocomotion::maxFallSpeed)
        .Field("canRun", &CharacterLocomotion::canRun)
        .Field("canJump", &CharacterLocomotion::canJump)
        .Field("jumpForce", &CharacterLocomotion::jumpForce)
        .Field("jumpTimes", &CharacterLocomotion::jumpTimes)
        .Field("timeBetweenJumps", &CharacterLocomotion::timeBetweenJumps)
        .Field("pushForce", &CharacterLocomotion::pushForce)
        .Field("faceDirection", &CharacterLocomotion::faceDirection)
        .Choices(
            {"movementDirection", "cameraDirection", "target", "groundPlaneCursor", "groundPlaneCursorDelta"})
        .Field("faceDirectionTarget", &CharacterLocomotion::faceDirectionTarget)
        .Field("canUseNavigationMesh", &CharacterLocomotion::canUseNavigationMesh)
        .Field("avoidanceType", &CharacterLocomotion::avoidanceType)
        .ClampedTo(0.0, static_cast<double>(Engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance))
        .Field("useGravity", &CharacterLocomotion::useGravity);
}

} // namespace Loomwork::Characters
