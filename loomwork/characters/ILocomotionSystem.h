#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/math/LastResult.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/AnimationCurve.h"
#include "loomwork/characters/CharacterLocomotion.h"
#include "loomwork/characters/TargetRotation.h"

namespace Loomwork::Characters
{

// One way of moving a character; its motor runs exactly one at a time. Holds the steps every way
// shares: facing, speed, sliding, dashing and the animation's movement constraints. Its state
// (dash, sliding) lives and dies with it: selecting another kind starts afresh.
class ILocomotionSystem
{
public:
    static constexpr Engine::Vector3 HORIZONTAL_PLANE{1.0F, 0.0F, 1.0F};
    // The facing along a flat direction, kept from the last time it was asked.
    using FacingMemo = Engine::LastResult<Engine::Quaternion, Engine::Vector3>;
    static constexpr const char* AXIS_MOUSE_X = "Mouse X";
    static constexpr const char* AXIS_MOUSE_Y = "Mouse Y";
    static constexpr float SLOW_THRESHOLD = 1.0F;  // units
    static constexpr float STOP_THRESHOLD = 0.05F; // units
    static constexpr float SLIDING_SMOOTH = 0.35F; // seconds

    using TargetRotation = Characters::TargetRotation;

    // The facing in force and the target it uses.
    struct DirectionData
    {
        CharacterLocomotion::FACE_DIRECTION direction =
            CharacterLocomotion::FACE_DIRECTION::MovementDirection;
        const Core::TargetPosition* target = nullptr;
    };

    CharacterLocomotion* characterLocomotion = nullptr;
    Engine::Vector3 aimDirection;
    Engine::Vector3 movementDirection;
    float pivotSpeed = 0.0F;
    bool isSliding = false;
    Engine::Vector3 slideDirection; // units per second
    Engine::Vector3 dashVelocity;   // units per second
    double dashStartTime = -100.0;  // game seconds
    float dashDuration = 0.0F;      // seconds
    float dashDrag = 10.0F;         // per second
    Engine::Vector3 rootMoveVelocity;
    // Cumulative displacement (units, before the impulse) over normalized time.
    Engine::AnimationCurve rootMoveCurveForward;
    Engine::AnimationCurve rootMoveCurveSides;
    Engine::AnimationCurve rootMoveCurveVertical;
    float rootMoveDeltaForward = 0.0F; // displacement applied so far, units
    float rootMoveDeltaSides = 0.0F;
    float rootMoveDeltaVertical = 0.0F;
    double rootMoveStartTime = -100.0; // game seconds
    float rootMoveImpulse = 0.0F;
    float rootMoveGravity = 0.0F;  // share of the vertical speed applied meanwhile
    float rootMoveDuration = 0.0F; // seconds
    float slidingValue = 0.0F;
    float slidingSpeed = 0.0F;
    DirectionData cacheDirectionData;

    virtual ~ILocomotionSystem() = default;

    void Setup(CharacterLocomotion& motor) { characterLocomotion = &motor; }
    bool IsDashing() const { return isDashing; }
    bool IsRootMoving() const { return isRootMoving; }

    // Starts a dash of about `impulse` units towards `direction`, at full speed for `duration`
    // seconds and then slowed by `drag` until below the run speed.
    void Dash(const Engine::Vector3& direction, float impulse, float duration, float drag);

    // Starts a scripted movement: the curves, scaled by `impulse`, give the displacement along the
    // character's own axes over `duration` seconds.
    void RootMovement(float impulse, float duration, float gravityInfluence,
                      const Engine::AnimationCurve& acForward, const Engine::AnimationCurve& acSides,
                      const Engine::AnimationCurve& acVertical);
    void StopRootMovement() { isRootMoving = false; }

    // Moves the character this frame; answers which mover did it.
    virtual CharacterLocomotion::LOCOMOTION_SYSTEM Update() = 0;
    // Called when another kind of strategy replaces this one.
    virtual void OnDestroy() = 0;
    virtual void UpdateAnimationConstraints(Engine::Vector3& direction, Engine::Quaternion& rotation);
    virtual void UpdateSliding();

    // The character's rotation turned towards what it faces, by at most this frame's turn.
    Engine::Quaternion UpdateRotation(const Engine::Vector3& targetDirection);
    // Top speed for moving along `targetDirection` (units per second).
    float CalculateSpeed(const Engine::Vector3& targetDirection, bool isGrounded);
    const DirectionData& GetFaceDirection();
    // Applies this frame's share of the scripted movement, with `verticalMovement` (units per second)
    // weighted by the gravity share.
    void UpdateRootMovement(const Engine::Vector3& verticalMovement);

protected:
    // Shared start of every strategy's frame: ends a scripted movement past its duration and the
    // dash once it has slowed down.
    CharacterLocomotion::LOCOMOTION_SYSTEM UpdateShared();

    // Moves the capsule by this frame's share of `direction` (units per second) after the shared
    // rules: sliding replaces it, gravity adds to it, a scripted movement or a dash takes over.
    // True when a dash moved it (the character then keeps its facing).
    bool MoveCapsule(Engine::CharacterController& controller, Engine::Vector3 direction);

    // The agent as the capsule's strategies want it: before moving, it no longer drives the
    // position; after moving, it is off.
    void StopAgentDriving();
    void DisableAgent();
    // The animation's movement constraints for a character the agent walks: keep moving goes on
    // forward when the agent has come to a halt, keep position stops the agent.
    void ApplyNavmeshAnimationConstraints();
    // The agent walks at the character's speed and turns at its angular speed, towards where it goes.
    void SteerAgent(Engine::NavMeshAgent& agent);
    // The nearest point of the navigation mesh within a unit of `position`; else `position`.
    static Engine::Vector3 SnapToNavigationMesh(const Engine::Vector3& position);
    // The horizontal distance from the character to `position`.
    float HorizontalDistanceTo(const Engine::Vector3& position) const;

    bool isDashing = false;
    bool isRootMoving = false;

private:
    // A character at rest asks for the same facing and turn every frame, and a walking one asks
    // for its facing twice a frame (for its speed and for its turn): both are kept.
    FacingMemo facingMemo;
    Engine::LastResult<Engine::Quaternion, Engine::Quaternion, Engine::Quaternion, float> turnMemo;
};

template <class T> T& CharacterLocomotion::ChangeLocomotionSystem()
{
    if (auto* same = dynamic_cast<T*>(currentLocomotionSystem.get());
        same != nullptr && typeid(*same) == typeid(T))
        return *same;
    // The new strategy is in place before the old one hears it is done, so whatever its ending
    // sets off (a go-to's callback choosing the next move) acts on the new one.
    auto created = std::make_unique<T>();
    T& result = *created;
    result.Setup(*this);
    std::unique_ptr<ILocomotionSystem> old = std::exchange(currentLocomotionSystem, std::move(created));
    if (old != nullptr)
    {
        old->OnDestroy();
        Retire(std::move(old));
    }
    return result;
}

} // namespace Loomwork::Characters
