/*
 * Carries out the steps that the ways of moving a character have in common. A frame starts with
 * UpdateShared, which ends timed movements. A speed and a rotation are then worked out, the
 * animator's constraint may alter them, and MoveCapsule picks one of walking, sliding, scripted
 * movement or dash. Run speed, vertical speed and facing are read from the CharacterLocomotion at
 * each use, so Setup must have run before the frame methods. The progress of a dash, a slide or a
 * scripted movement is kept in the strategy itself.
 */
#include "loomwork/characters/ILocomotionSystem.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"
#include "loomwork/core/hooks/HookCamera.h"

namespace Loomwork::Characters
{
namespace
{

// Look directions this short (or straight up or down) give no facing: the character keeps its own.
constexpr float MIN_LOOK_SQR = 1e-8F;
// How far from a requested point the navigation mesh may be to take it instead.
constexpr float SNAP_DISTANCE = 1.0F; // units
// Squared raw pointer axes below which the pointer counts as at rest.
constexpr float MIN_POINTER_DELTA_SQR = 0.05F;

// A named function, so that LookAlong can hand it to the memo together with its argument.
Engine::Quaternion LookAlongFlat(const Engine::Vector3& flat)
{
    return Engine::Quaternion::LookRotation(flat);
}

// Drops the height of `direction` and turns what is left into a rotation. On false `wanted` is
// left untouched, so the caller has to check the answer. For example, (3, 5, 4) flattens to (3, 0,
// 4) and gives a facing, while (0, 5, 0) flattens to zero and gives none.
bool LookAlong(const Engine::Vector3& direction, Engine::Quaternion& wanted,
               ILocomotionSystem::FacingMemo& memo)
{
    const Engine::Vector3 flat = Engine::Vector3::Scale(direction, ILocomotionSystem::HORIZONTAL_PLANE);
    if (flat.SqrMagnitude() <= MIN_LOOK_SQR)
        return false;
    wanted = memo.Get(LookAlongFlat, flat);
    return true;
}

// The camera the pointer looks through: the hooked main camera's, else the engine's main camera.
Engine::Camera* PointerCamera()
{
    if (Core::Hooks::HookCamera* hook = Core::Hooks::HookCamera::Instance())
    {
        if (Engine::Camera* hooked = hook->Get<Engine::Camera>())
            return hooked;
    }
    return Engine::Camera::Main();
}

// Where the pointer's ray meets the horizontal plane at the character's feet, if it does (in
// front of the camera).
bool PointerOnGroundPlane(const Engine::Camera& camera, float height, Engine::Vector3& point)
{
    const Engine::Ray ray = camera.ScreenPointToRay(Engine::Input::MousePosition());
    // A ray almost level with the plane would divide by nearly zero below.
    if (std::fabs(ray.direction.y) < 1e-6F)
        return false;
    // Solves origin.y + distance × direction.y = height. From a height of 10 with direction.y at
    // -0.5, the plane at 0 is reached after (0 - 10) / -0.5 = 20.
    const float distance = (height - ray.origin.y) / ray.direction.y;
    // A negative distance lies behind the camera. The comparison is negated so that NaN, which
    // fails every comparison, is turned away too.
    if (!(distance >= 0.0F) || !std::isfinite(distance))
        return false;
    point = ray.origin + ray.direction * distance;
    return true;
}

// Facing where the pointer's ray meets the ground plane at the character's feet.
bool FacePointer(const Engine::Vector3& position, Engine::Quaternion& wanted,
                 ILocomotionSystem::FacingMemo& memo)
{
    const Engine::Camera* camera = PointerCamera();
    Engine::Vector3 hit;
    if (camera == nullptr || !PointerOnGroundPlane(*camera, position.y, hit))
        return false;
    // At most a unit towards the pointer: only the way matters, not how far it is.
    const Engine::Vector3 point = Engine::Vector3::MoveTowards(position, hit, 1.0F);
    return LookAlong(point - position, wanted, memo);
}

// Facing the way the pointer moved this frame, seen from the camera.
bool FacePointerDelta(Engine::Quaternion& wanted, ILocomotionSystem::FacingMemo& memo)
{
    // The pointer's vertical axis goes into z, so that TransformDirection sends an upward movement
    // along the camera's forward. LookAlong then flattens the result onto the ground.
    const Engine::Vector3 delta{Engine::Input::GetAxisRaw(ILocomotionSystem::AXIS_MOUSE_X), 0.0F,
                                Engine::Input::GetAxisRaw(ILocomotionSystem::AXIS_MOUSE_Y)};
    // A pointer at rest (or barely moved) keeps the facing.
    if (delta.SqrMagnitude() <= MIN_POINTER_DELTA_SQR)
        return false;
    const Engine::Camera* camera = PointerCamera();
    if (camera == nullptr)
        return false;
    const Engine::Vector3 seen = camera->GetGameObject().GetTransform().TransformDirection(delta);
    return LookAlong(seen, wanted, memo);
}

} // namespace

// Only sets the start values: MoveCapsule applies the velocity and UpdateShared slows it down. A
// call during a dash replaces the one under way.
void ILocomotionSystem::Dash(const Engine::Vector3& direction, float impulse, float duration, float drag)
{
    isDashing = true;
    dashStartTime = Engine::Time::GameTime();
    dashDuration = duration;
    dashDrag = drag;
    // The start speed whose decay by the drag covers about `impulse` units. A frame of no time (the
    // game paused at time scale 0) takes its limit, impulse × drag, instead of dividing by zero.
    const float delta = Engine::Time::DeltaTime();
    // With impulse 5, drag 10 and a frame of 0.02 s: ln(1 / 1.2) is about -0.182, which gives
    // about 45.6 units per second, against 50 for the limit.
    const float speed =
        delta > 0.0F ? impulse * std::log(1.0F / (delta * drag + 1.0F)) / -delta : impulse * drag;
    // A drag negative enough to bring the logarithm's divisor to zero or below yields infinity or
    // NaN. The dash then gets no velocity, so that such a value never reaches the character's
    // position.
    dashVelocity = direction.Normalized() * (std::isfinite(speed) ? speed : 0.0F);
}

void ILocomotionSystem::RootMovement(float impulse, float duration, float gravityInfluence,
                                     const Engine::AnimationCurve& acForward,
                                     const Engine::AnimationCurve& acSides,
                                     const Engine::AnimationCurve& acVertical)
{
    isRootMoving = true;
    rootMoveImpulse = impulse;
    rootMoveStartTime = Engine::Time::GameTime();
    rootMoveGravity = gravityInfluence;
    rootMoveDuration = duration;
    rootMoveCurveForward = acForward;
    rootMoveCurveSides = acSides;
    rootMoveCurveVertical = acVertical;
    // UpdateRootMovement moves by the difference from these totals, so one left over from an
    // earlier movement would make the first step jump.
    rootMoveDeltaForward = 0.0F;
    rootMoveDeltaSides = 0.0F;
    rootMoveDeltaVertical = 0.0F;
}

// Moves by how far the curves have advanced since the last frame, not by their value, so the steps
// add up to the curve whatever the frame rate. With an impulse of 4 and curve values of 0.25 and
// then 0.5, the totals are 1 and 2, and the second frame moves 1 unit.
void ILocomotionSystem::UpdateRootMovement(const Engine::Vector3& verticalMovement)
{
    const double now = Engine::Time::GameTime();
    const float delta = Engine::Time::DeltaTime();
    // A movement of no duration is at its end at once.
    const float t =
        rootMoveDuration > 0.0F ? static_cast<float>((now - rootMoveStartTime) / rootMoveDuration) : 1.0F;
    const float forward = rootMoveCurveForward.Evaluate(t) * rootMoveImpulse;
    const float sides = rootMoveCurveSides.Evaluate(t) * rootMoveImpulse;
    const float vertical = rootMoveCurveVertical.Evaluate(t) * rootMoveImpulse;
    const float g = rootMoveGravity * delta;
    const Engine::Vector3 local{sides - rootMoveDeltaSides + verticalMovement.x * g,
                                vertical - rootMoveDeltaVertical + verticalMovement.y * g,
                                forward - rootMoveDeltaForward + verticalMovement.z * g};
    const Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    if (Engine::CharacterController* controller = characterLocomotion->GetController())
        controller->Move(transform.TransformDirection(local));
    // Stored even when there was no controller to move, so one that turns up later does not make
    // up for the missed steps in one jump.
    rootMoveDeltaForward = forward;
    rootMoveDeltaSides = sides;
    rootMoveDeltaVertical = vertical;
}

CharacterLocomotion::LOCOMOTION_SYSTEM ILocomotionSystem::UpdateShared()
{
    const double now = Engine::Time::GameTime();
    if (isRootMoving && now >= rootMoveStartTime + rootMoveDuration)
        isRootMoving = false;
    if (isDashing)
    {
        // The speed holds until the duration is over, and only then does the drag act. Dividing,
        // rather than subtracting, keeps a long frame from reversing the dash. With drag 10 and a
        // frame of 0.02 s the divisor is 1.2, so 48 units per second become 40.
        if (now >= dashStartTime + dashDuration)
            dashVelocity /= 1.0F + dashDrag * Engine::Time::DeltaTime();
        // Checked during the duration as well, so a dash that starts below the run speed ends at
        // once.
        if (dashVelocity.Magnitude() < characterLocomotion->runSpeed)
            isDashing = false;
    }
    return CharacterLocomotion::LOCOMOTION_SYSTEM::CharacterController;
}

// The order of the checks sets the priority: a scripted movement returns before the dash is looked
// at, so it wins when both are running.
bool ILocomotionSystem::MoveCapsule(Engine::CharacterController& controller, Engine::Vector3 direction)
{
    if (isSliding)
        direction = slideDirection;
    // Added after the slide has replaced the direction, so gravity also acts on a sliding
    // character.
    const Engine::Vector3 vertical = Engine::Vector3::Up() * characterLocomotion->verticalSpeed;
    direction += vertical;
    if (isRootMoving)
    {
        UpdateRootMovement(vertical);
        return false;
    }
    // A dash goes where it was aimed, free of gravity.
    if (isDashing)
        direction = dashVelocity;
    controller.Move(direction * Engine::Time::DeltaTime());
    return isDashing;
}

// Fills and returns one shared cache, so the reference shows the newest call's answer. The target
// points into the motor's own fields and is not owned here.
const ILocomotionSystem::DirectionData& ILocomotionSystem::GetFaceDirection()
{
    const CharacterLocomotion& motor = *characterLocomotion;
    if (motor.overrideFaceDirection != CharacterLocomotion::OVERRIDE_FACE_DIRECTION::None)
    {
        // The cast relies on the override's values having the same numbers as their FACE_DIRECTION
        // counterparts, so the two enums have to change together.
        cacheDirectionData.direction =
            static_cast<CharacterLocomotion::FACE_DIRECTION>(motor.overrideFaceDirection);
        cacheDirectionData.target = &motor.overrideFaceDirectionTarget;
    }
    else
    {
        cacheDirectionData.direction = motor.faceDirection;
        cacheDirectionData.target = &motor.faceDirectionTarget;
    }
    return cacheDirectionData;
}

// Returns the new rotation without applying it, but does refresh `aimDirection` and
// `movementDirection`. Both start from valid directions, so they hold something usable even when
// no facing is found.
Engine::Quaternion ILocomotionSystem::UpdateRotation(const Engine::Vector3& targetDirection)
{
    Engine::GameObject& owner = characterLocomotion->GetCharacter()->GetGameObject();
    const Engine::Transform& transform = owner.GetTransform();
    const Engine::Quaternion current = transform.GetRotation();
    aimDirection = transform.Forward();
    const bool moving = targetDirection.SqrMagnitude() > 0.0F;
    movementDirection = moving ? targetDirection.Normalized() : aimDirection;

    Engine::Quaternion wanted = current;
    bool hasWanted = false;
    const DirectionData& facing = GetFaceDirection();
    switch (facing.direction)
    {
    case CharacterLocomotion::FACE_DIRECTION::MovementDirection:
        hasWanted = moving && LookAlong(targetDirection, wanted, facingMemo);
        break;
    case CharacterLocomotion::FACE_DIRECTION::CameraDirection:
        // Only the hooked camera counts here, without the fallback PointerCamera has. With no hook
        // the character keeps its rotation.
        if (auto* camera = Core::Hooks::HookCamera::Instance())
        {
            aimDirection = camera->GetGameObject().GetTransform().Forward();
            hasWanted = LookAlong(aimDirection, wanted, facingMemo);
        }
        break;
    case CharacterLocomotion::FACE_DIRECTION::Target:
        if (facing.target != nullptr)
        {
            aimDirection = facing.target->GetPosition(&owner) - transform.GetPosition();
            hasWanted = LookAlong(aimDirection, wanted, facingMemo);
        }
        break;
    case CharacterLocomotion::FACE_DIRECTION::GroundPlaneCursor:
        hasWanted = FacePointer(transform.GetPosition(), wanted, facingMemo);
        break;
    case CharacterLocomotion::FACE_DIRECTION::GroundPlaneCursorDelta:
        hasWanted = FacePointerDelta(wanted, facingMemo);
        break;
    }
    // Camera and target facings may already have set `aimDirection` with its height. A camera
    // looking straight down therefore still gives an aim, though no facing.
    if (!hasWanted)
        return current;
    // The aim takes the full facing at once, while the returned rotation only gets part of the way
    // there. At an angular speed of 360 and a frame of 0.02 s, the step is at most 7.2.
    aimDirection = wanted * Engine::Vector3::Forward();
    return turnMemo.Get(Engine::Quaternion::RotateTowards, current, wanted,
                        characterLocomotion->angularSpeed * Engine::Time::DeltaTime());
}

// When the character faces where it moves, a turn still to be made slows it down. With a run speed
// of 4, an angle of 45 degrees gives 4 × 0.75 = 3, and from 90 degrees on the factor stays at 0.5.
// Other facings skip this, since moving sideways or backwards is normal for them.
float ILocomotionSystem::CalculateSpeed(const Engine::Vector3& targetDirection, bool isGrounded)
{
    (void)isGrounded;
    const CharacterLocomotion& motor = *characterLocomotion;
    float speed = motor.canRun ? motor.runSpeed : motor.runSpeed * 0.5F;
    Engine::Quaternion wanted;
    if (GetFaceDirection().direction == CharacterLocomotion::FACE_DIRECTION::MovementDirection &&
        LookAlong(targetDirection, wanted, facingMemo))
    {
        const Engine::Quaternion current = motor.GetCharacter()->GetGameObject().GetTransform().GetRotation();
        const float angle = Engine::Quaternion::Angle(current, wanted);
        speed *= Engine::Mathf::Clamp(1.0F - angle / 180.0F, 0.5F, 1.0F);
    }
    return speed;
}

// Has to run after UpdateRotation, because KEEP_POSITION overwrites the rotation worked out there.
void ILocomotionSystem::UpdateAnimationConstraints(Engine::Vector3& direction, Engine::Quaternion& rotation)
{
    const Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    switch (characterLocomotion->animatorConstraint)
    {
    case CharacterLocomotion::ANIM_CONSTRAINT::KEEP_MOVEMENT:
        // Only a character without a direction is sent forward; one already steered keeps its
        // course.
        if (direction.SqrMagnitude() <= 0.0F)
            direction = transform.Forward();
        break;
    case CharacterLocomotion::ANIM_CONSTRAINT::KEEP_POSITION:
        direction = Engine::Vector3::Zero();
        rotation = transform.GetRotation();
        break;
    case CharacterLocomotion::ANIM_CONSTRAINT::NONE:
        break;
    }
}

void ILocomotionSystem::UpdateSliding()
{
    const CharacterLocomotion& motor = *characterLocomotion;
    const Engine::CharacterController* controller = motor.GetController();
    const float angle = Engine::Vector3::Angle(Engine::Vector3::Up(), motor.terrainNormal);
    // In the air the slope does not count, so a slide fades out after the character leaves the
    // ground.
    const bool steep = controller != nullptr && controller->IsGrounded() && angle > controller->slopeLimit;
    // Eases between 0 and 1, with `slidingSpeed` as the damper's own velocity carried from frame
    // to frame. A brief touch of a steep face therefore does not start a slide.
    slidingValue = Engine::Mathf::SmoothDamp(slidingValue, steep ? 1.0F : 0.0F, slidingSpeed, SLIDING_SMOOTH,
                                             Engine::Time::DeltaTime());
    isSliding = slidingValue > 0.5F;
    // Mirrors straight down off the slope. On a 45 degree slope whose normal leans towards +x this
    // gives (1, 0, 0), so a run speed of 4 slides at (4, 0, 0), and the vertical speed is added in
    // MoveCapsule.
    slideDirection =
        isSliding ? Engine::Vector3::Reflect(Engine::Vector3::Down(), motor.terrainNormal) * motor.runSpeed
                  : Engine::Vector3::Zero();
}

void ILocomotionSystem::StopAgentDriving()
{
    if (Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent())
    {
        // Left on, the agent would set the position alongside the capsule. A strategy that walks
        // by agent has to set both flags again, as FollowOnPath does.
        agent->updatePosition = false;
        agent->updateUpAxis = false;
    }
}

void ILocomotionSystem::DisableAgent()
{
    Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent();
    if (agent != nullptr && agent->IsEnabled())
        agent->SetEnabled(false);
}

void ILocomotionSystem::ApplyNavmeshAnimationConstraints()
{
    Engine::NavMeshAgent* agent = characterLocomotion->GetNavmeshAgent();
    if (agent == nullptr)
        return;
    switch (characterLocomotion->animatorConstraint)
    {
    case CharacterLocomotion::ANIM_CONSTRAINT::KEEP_MOVEMENT:
        // An agent still under way is left alone; only a halted one is nudged. At speed 3 and a
        // frame of 0.02 s that is 0.06 units.
        if (agent->GetVelocity() == Engine::Vector3::Zero())
        {
            const Engine::Vector3 forward =
                characterLocomotion->GetCharacter()->GetGameObject().GetTransform().Forward();
            agent->Move(forward * (agent->speed * Engine::Time::DeltaTime()));
        }
        break;
    case CharacterLocomotion::ANIM_CONSTRAINT::KEEP_POSITION:
        // SteerAgent clears this flag, so these constraints have to be applied after it in the
        // same frame.
        agent->isStopped = true;
        break;
    case CharacterLocomotion::ANIM_CONSTRAINT::NONE:
        break;
    }
}

void ILocomotionSystem::SteerAgent(Engine::NavMeshAgent& agent)
{
    const Engine::Transform& transform = characterLocomotion->GetCharacter()->GetGameObject().GetTransform();
    const Engine::CharacterController* controller = characterLocomotion->GetController();
    // Passing its own forward leaves an upright character no angle to turn, so the agent gets the
    // full or half run speed without the slowdown for turning.
    agent.speed = CalculateSpeed(transform.Forward(), controller != nullptr && controller->IsGrounded());
    agent.angularSpeed = characterLocomotion->angularSpeed;
    agent.isStopped = false;
    agent.updateRotation = true;
}

Engine::Vector3 ILocomotionSystem::SnapToNavigationMesh(const Engine::Vector3& position)
{
    Engine::NavMeshHit hit;
    // With no mesh in reach the point comes back as it was, so the result is not certain to lie on
    // the mesh.
    return Engine::NavMesh::SamplePosition(position, hit, SNAP_DISTANCE) ? hit.position : position;
}

float ILocomotionSystem::HorizontalDistanceTo(const Engine::Vector3& position) const
{
    const Engine::Vector3 own =
        characterLocomotion->GetCharacter()->GetGameObject().GetTransform().GetPosition();
    // Height is left out: from the origin, (3, 10, 4) is 5 units away.
    return Engine::Vector3::Scale(position - own, HORIZONTAL_PLANE).Magnitude();
}

} // namespace Loomwork::Characters
