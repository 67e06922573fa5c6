#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/AnimationCurve.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/characters/TargetRotation.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Engine
{
class GameObject;
struct ControllerColliderHit;
struct Ray;
} // namespace Engine

namespace Loomwork::Characters
{

class Character;
class ILocomotionSystem;

// A character's motor: its speeds, gravity, jumping and pushing, and the movement strategy that
// moves its capsule this frame. Settings are the designer's; the rest is rewritten as it runs.
class CharacterLocomotion
{
public:
    enum class ANIM_CONSTRAINT : std::int32_t
    {
        NONE = 0,
        KEEP_MOVEMENT = 1,
        KEEP_POSITION = 2
    };
    enum class FACE_DIRECTION : std::int32_t
    {
        MovementDirection = 0,
        CameraDirection = 1,
        Target = 2,
        GroundPlaneCursor = 3,
        GroundPlaneCursorDelta = 4
    };
    enum class OVERRIDE_FACE_DIRECTION : std::int32_t
    {
        None = -1,
        MovementDirection = 0,
        CameraDirection = 1,
        Target = 2,
        GroundPlaneCursor = 3,
        GroundPlaneCursorDelta = 4
    };
    enum class LOCOMOTION_SYSTEM : std::int32_t
    {
        CharacterController = 0,
        NavigationMeshAgent = 1
    };
    enum class STEP : std::int32_t
    {
        Any = 0,
        Left = 1,
        Right = 2
    };

    // Grace after leaving the ground in which a jump still counts as grounded; also the airborne
    // time after which touching down is a landing.
    static constexpr float JUMP_COYOTE_TIME = 0.3F;   // seconds
    static constexpr float MAX_GROUND_VSPEED = -9.8F; // units per second
    // Grace in which the state record still reports ground the controller has lost.
    static constexpr float GROUND_TIME_OFFSET = 0.1F; // seconds
    static constexpr float ACCELERATION = 25.0F;      // units per second squared, for the agent

    bool isControllable = true;
    bool isBusy = false;
    float runSpeed = 4.0F;        // units per second
    float angularSpeed = 540.0F;  // degrees per second
    float gravity = -9.81F;       // units per second squared
    float maxFallSpeed = -100.0F; // units per second; its absolute value is used
    bool canRun = true;
    bool canJump = true;
    float jumpForce = 6.0F; // units per second, upwards
    std::int32_t jumpTimes = 1;
    float timeBetweenJumps = 0.5F; // seconds
    float pushForce = 1.0F;
    Engine::Vector3 terrainNormal = Engine::Vector3::Up();
    float verticalSpeed = 0.0F; // units per second
    OVERRIDE_FACE_DIRECTION overrideFaceDirection = OVERRIDE_FACE_DIRECTION::None;
    Core::TargetPosition overrideFaceDirectionTarget;
    FACE_DIRECTION faceDirection = FACE_DIRECTION::MovementDirection;
    Core::TargetPosition faceDirectionTarget;
    bool canUseNavigationMesh = false;
    std::int32_t avoidanceType = 3;
    double lastGroundTime = 0.0; // game seconds
    double lastJumpTime = 0.0;   // game seconds
    std::int32_t jumpChain = 0;
    ANIM_CONSTRAINT animatorConstraint = ANIM_CONSTRAINT::NONE;
    bool useGravity = true;

    CharacterLocomotion();
    ~CharacterLocomotion();
    // Copies the settings; the copy is set up afresh by its own character.
    CharacterLocomotion(const CharacterLocomotion& other);
    CharacterLocomotion& operator=(const CharacterLocomotion& other);

    void Setup(Character& owner);
    // The owner is going: the active strategy ends (a pending go-to reports back) and the motor
    // moves nothing any more.
    void Shutdown();
    // Gives the owner the navigation-mesh agent path-finding strategies steer, when it may use one.
    void GenerateNavmeshAgent();
    // The frame's step: the active strategy moves the capsule, then gravity and the state record.
    void Update();

    // -1 when refused; else the jumps made since the ground, this one included.
    std::int32_t Jump();
    std::int32_t Jump(float force);
    void Dash(const Engine::Vector3& direction, float impulse, float duration, float drag);
    void RootMovement(float impulse, float duration, float gravityInfluence,
                      const Engine::AnimationCurve& acForward, const Engine::AnimationCurve& acSides,
                      const Engine::AnimationCurve& acVertical);
    // A capsule `height` units tall standing on the object's origin.
    void ChangeHeight(float height);
    void Teleport(const Engine::Vector3& position);
    void Teleport(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void SetAnimatorConstraint(ANIM_CONSTRAINT constraint) { animatorConstraint = constraint; }
    void SetIsControllable(bool value);
    Engine::Vector3 GetAimDirection() const;
    Engine::Vector3 GetMovementDirection() const;
    void SetDirectionalDirection(const Engine::Vector3& direction,
                                 const Engine::Quaternion& rotation = Engine::Quaternion::Identity());
    // Moves along `direction` and turns by `rotationY` (of the angular speed).
    void SetTankDirection(const Engine::Vector3& direction, float rotationY);
    // Turns on the spot towards `direction`.
    void SetRotation(const Engine::Vector3& direction);
    // Goes to where `ray` first meets a collider on `layerMask`; a ray that meets nothing changes
    // nothing. `callback` runs once when the character gets there or the go-to ends otherwise.
    void SetTarget(const Engine::Ray& ray, std::uint32_t layerMask, const TargetRotation& rotation,
                   float stopThreshold, std::function<void()> callback);
    // Goes to `position` (along the navigation mesh when it may), stopping within `stopThreshold`
    // units (at least 0.05) and turning to `rotation` when it has one.
    void SetTarget(const Engine::Vector3& position, const TargetRotation& rotation, float stopThreshold,
                   std::function<void()> callback);
    // Stands where it is (a go-to of its own position), then turns to `rotation`.
    void Stop(const TargetRotation& rotation, std::function<void()> callback);
    // Keeps between `minRadius` and `maxRadius` units of `target`; without a target it stands.
    void FollowTarget(Engine::GameObject* target, float minRadius, float maxRadius);
    // Seconds a turn of `angle` degrees takes at the angular speed; 0 when the character cannot
    // turn at all, so nothing waits for a turn that never ends.
    float TurnDuration(float angle) const;
    void UseGravity(bool value) { useGravity = value; }
    void SetVerticalSpeed(float speed) { verticalSpeed = speed; }

    // The capsule touched something during its move: follows the ground and shoves bodies.
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit);

    Character* GetCharacter() const { return character; }
    Engine::CharacterController* GetController() const { return characterController.Get(); }
    Engine::NavMeshAgent* GetNavmeshAgent() const { return navmeshAgent.Get(); }
    LOCOMOTION_SYSTEM GetCurrentLocomotionType() const { return currentLocomotionType; }
    ILocomotionSystem* GetCurrentLocomotionSystem() const { return currentLocomotionSystem.get(); }

    // The active strategy when it is exactly a T; otherwise a new T replaces it (defined with the
    // strategies' base).
    template <class T> T& ChangeLocomotionSystem();

    static void Reflect(Engine::TypeBuilder<CharacterLocomotion>& type);

private:
    void UpdateVerticalSpeed(bool isGrounded);
    void UpdateCharacterState(LOCOMOTION_SYSTEM type);
    // A replaced strategy whose own frame step may still be on the stack is kept until it returns.
    void Retire(std::unique_ptr<ILocomotionSystem> strategy);

    Character* character = nullptr; // the owner, which holds this motor
    Engine::Ref<Engine::CharacterController> characterController;
    LOCOMOTION_SYSTEM currentLocomotionType = LOCOMOTION_SYSTEM::CharacterController;
    Engine::Ref<Engine::NavMeshAgent> navmeshAgent;
    std::unique_ptr<ILocomotionSystem> currentLocomotionSystem;
    std::vector<std::unique_ptr<ILocomotionSystem>> retiredLocomotionSystems;
    int strategyUpdates = 0; // strategy frame steps under way
    bool shutDown = false;
};

} // namespace Loomwork::Characters
