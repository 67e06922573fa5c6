#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/AnimationHash.h"
#include "engine/animation/Animator.h"
#include "engine/math/LastResult.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/characters/CharacterAnimation.h"
#include "loomwork/characters/CharacterAnimatorRotation.h"
#include "loomwork/characters/CharacterState.h"
#include "loomwork/characters/PlayableGesture.h"

namespace Loomwork::Characters
{

class Character;
class CharacterAnimatorEvents;

// Drives a character's model: every frame the motor's record becomes smoothed animator
// parameters, the model turns towards its extra rotation, and jumps, dashes and landings are cued.
// States and gestures play over the locomotion through the character's graph.
class CharacterAnimator : public Engine::Component
{
    ENGINE_COMPONENT(CharacterAnimator, Engine::Component)

public:
    static constexpr float NORMAL_SMOOTH = 0.1F;          // seconds
    static constexpr float MAX_LAND_FORCE_SPEED = -10.0F; // units per second
    static constexpr float FLOAT_ERROR_MARGIN = 0.01F;
    static constexpr const char* LAYER_BASE = "Base";
    static constexpr const char* EXC_NO_CHARACTER = "No CharacterNavigatorController found on gameObject";
    static constexpr const char* EXC_NO_ANIMATOR = "No Animator attached to CharacterNavigationAnimator";

    static constexpr std::int32_t HASH_MOVE_FORWARD_SPEED = Engine::AnimationHash("MoveForward");
    static constexpr std::int32_t HASH_MOVE_SIDES_SPEED = Engine::AnimationHash("MoveSides");
    static constexpr std::int32_t HASH_MOVE_TURN_SPEED = Engine::AnimationHash("TurnSpeed");
    static constexpr std::int32_t HASH_MOVEMENT_SPEED = Engine::AnimationHash("Movement");
    static constexpr std::int32_t HASH_IS_GROUNDED = Engine::AnimationHash("IsGrounded");
    static constexpr std::int32_t HASH_IS_SLIDING = Engine::AnimationHash("IsSliding");
    static constexpr std::int32_t HASH_IS_DASHING = Engine::AnimationHash("IsDashing");
    static constexpr std::int32_t HASH_VERTICAL_SPEED = Engine::AnimationHash("VerticalSpeed");
    static constexpr std::int32_t HASH_NORMAL_X = Engine::AnimationHash("NormalX");
    static constexpr std::int32_t HASH_NORMAL_Y = Engine::AnimationHash("NormalY");
    static constexpr std::int32_t HASH_NORMAL_Z = Engine::AnimationHash("NormalZ");
    static constexpr std::int32_t HASH_LAND_FORCE = Engine::AnimationHash("LandForce");
    static constexpr std::int32_t HASH_TIME_SCALE = Engine::AnimationHash("TimeScale");
    static constexpr std::int32_t HASH_JUMP = Engine::AnimationHash("Jump");
    static constexpr std::int32_t HASH_JUMP_CHAIN = Engine::AnimationHash("JumpChain");
    static constexpr std::int32_t HASH_LAND = Engine::AnimationHash("Land");

    // The smoothing state of one float parameter.
    struct AnimFloat
    {
        bool setup = false;
        float value = 0.0F;
        float velocity = 0.0F;

        // The first call jumps to the target; later ones follow it on a critically damped spring
        // over `smooth` seconds of this frame's game time. Values within FLOAT_ERROR_MARGIN of 0
        // read exactly 0.
        float Get(float target, float smooth);
        // The same with this frame's game time step given.
        float Get(float target, float smooth, float deltaTime);
        void Set(float newValue);
    };

    Engine::Ref<Engine::Animator> animator; // the model's; the first one below when left empty
    Engine::Ref<Character> character;       // the one on this object
    Engine::AssetRef<CharacterState> defaultState;
    Engine::Ref<CharacterAnimatorEvents> animEvents;
    std::unique_ptr<CharacterAnimation> characterAnimation;
    CharacterAnimatorRotation characterRotation;
    bool stiffBody = false;
    float rotationVelocity = 0.0F; // degrees per second, state of the model's yaw smoothing
    bool useProceduralLanding = true;
    bool autoInitializeRagdoll = true;
    std::function<void()> overrideLateUpdate; // replaces the after-frame step when set
    float timeScaleCoefficient = 1.0F;

    // ---- gestures (over everything; `skipIfRagdoll` refuses them while the ragdoll is active)
    void CrossFadeGesture(const Engine::AnimationClip* clip, float speed,
                          const Engine::AvatarMask* avatarMask, float transitionIn, float transitionOut,
                          bool skipIfRagdoll = true);
    void CrossFadeGesture(const Engine::RuntimeAnimatorController* rtc, float speed,
                          const Engine::AvatarMask* avatarMask, float transitionIn, float transitionOut,
                          bool skipIfRagdoll = true,
                          const std::vector<PlayableGesture::Parameter>& parameters = {});
    void PlayGesture(const Engine::AnimationClip* clip, float speed, const Engine::AvatarMask* avatarMask,
                     float transitionIn, float transitionOut, bool skipIfRagdoll = true);
    void StopGesture(float transitionOut, bool skipIfRagdoll = true);

    // ---- states (`time` is the fade-in, seconds); refused while the ragdoll is active
    void SetState(const CharacterState* state, const Engine::AvatarMask* avatarMask, float weight, float time,
                  float speed, std::int32_t layer,
                  const std::vector<PlayableGesture::Parameter>& parameters = {});
    void SetState(const Engine::RuntimeAnimatorController* rtc, const Engine::AvatarMask* avatarMask,
                  float weight, float time, float speed, std::int32_t layer, bool syncTime = false,
                  const std::vector<PlayableGesture::Parameter>& parameters = {});
    void SetState(const Engine::AnimationClip* clip, const Engine::AvatarMask* avatarMask, float weight,
                  float time, float speed, std::int32_t layer);
    void ResetState(float time, std::int32_t layer);
    void ChangeStateWeight(std::int32_t layer, float weight);
    const CharacterState* GetState(std::int32_t layer) const;
    // A new base controller (when given) and a fresh graph: every state and gesture is dropped.
    void ResetControllerTopology(Engine::RuntimeAnimatorController* runtimeController = nullptr);

    // ---- cues
    void Jump(std::int32_t jumpChain);
    void Dash();
    // The landing cue: LandForce from the impact speed (0 gentle … 1 at 10 units per second).
    void OnLand(float verticalSpeed);

    // A new model from an object template, with the same controller and the attachments moved
    // onto its bones.
    void ChangeModel(const Engine::GameObject* modelTemplate);
    void SetVisibility(bool visible);

    // ---- the model's extra rotation (degrees)
    void SetRotation(const Engine::Quaternion& rotation);
    void SetRotationPitch(float value);
    void SetRotationYaw(float value);
    void SetRotationRoll(float value);
    Engine::Quaternion GetCurrentRotation() const { return characterRotation.GetCurrentRotation(); }
    Engine::Quaternion GetTargetRotation() const { return characterRotation.GetTargetRotation(); }

    void SetStiffBody(bool value) { stiffBody = value; }
    // The head bone of a humanoid model, else this object's transform.
    Engine::Transform& GetHeadTransform() const;

    Engine::Animator* GetAnimator() const { return animator.Get(); }
    CharacterAnimation* GetCharacterAnimation() const { return characterAnimation.get(); }
    // The smoothing state of a float parameter by its hash; nullptr for one that is not smoothed.
    const AnimFloat* GetParamValue(std::int32_t hash) const;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<CharacterAnimator>& type);

private:
    static constexpr std::size_t SMOOTHED_COUNT = 12;
    // The smoothed parameters' places in paramHashes, paramValues and paramSlots (where the time
    // scale follows them).
    enum Smoothed : std::uint8_t
    {
        MOVE_FORWARD,
        MOVE_SIDES,
        MOVE_TURN,
        MOVEMENT,
        IS_GROUNDED,
        IS_SLIDING,
        IS_DASHING,
        VERTICAL_SPEED,
        NORMAL_X,
        NORMAL_Y,
        NORMAL_Z,
        LAND_FORCE,
        TIME_SCALE
    };
    static_assert(TIME_SCALE == SMOOTHED_COUNT);

    // The rotation last written to the model and what it became there.
    struct ModelWrite
    {
        bool known = false;
        Engine::Quaternion given;
        Engine::Quaternion stored;
    };

    AnimFloat& Param(std::int32_t hash);
    bool RagdollActive() const;
    void EnsureCompanions(Engine::Animator& model, Character& owner);
    void UpdateParameters(Engine::Animator& model, Character& owner, const Engine::Vector3& modelVelocity);
    void UpdateModelRotation(Engine::Animator& model);
    void ApplyStiffBody(Engine::Animator& model) const;
    void ReportOnce(const char* error);

    std::array<std::int32_t, SMOOTHED_COUNT> paramHashes{};
    std::array<AnimFloat, SMOOTHED_COUNT> paramValues{};
    std::array<Engine::AnimatorFloatSlots, SMOOTHED_COUNT + 1> paramSlots{};
    // Rotation maths whose inputs repeat while a character rests, kept from the last frame.
    Engine::LastResult<Engine::Quaternion, float, float, float>
        velocityTurn; // the model's extra yaw, undone on the velocity
    Engine::LastResult<Engine::Quaternion, float, float, float>
        modelTurn; // the model's smoothed local rotation
    Engine::LastResult<float, Engine::Quaternion> modelYaw;
    ModelWrite modelWritten;
    Engine::LastResult<Engine::Quaternion, Engine::Quaternion> ownerInverse;
    const char* reported = nullptr; // the error logged last, so a broken set-up logs once
};

} // namespace Loomwork::Characters
