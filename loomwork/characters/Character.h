#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/events/EventHook.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "loomwork/characters/CharacterFrameState.h"
#include "loomwork/characters/CharacterLocomotion.h"
#include "loomwork/characters/CharacterOnLoadSceneData.h"
#include "loomwork/characters/CharacterSaveData.h"
#include "loomwork/core/services/GlobalID.h"
#include "loomwork/persistence/IGameSave.h"

namespace Loomwork::Characters
{

class CharacterAnimator;

// Anything that walks, turns, jumps and dashes under game control: the hero, creatures, pets.
// Moves through its motor on the capsule controller of its own scene object.
class Character : public Core::GlobalID, public Engine::IControllerHitHandler, public Core::IGameSave
{
    ENGINE_COMPONENT(Character, Core::GlobalID)

public:
    using State = CharacterFrameState;
    using SaveData = CharacterSaveData;
    using OnLoadSceneData = CharacterOnLoadSceneData;
    using JumpEvent = Engine::EventHook<std::int32_t>;
    using LandEvent = Engine::EventHook<float>;
    using DashEvent = Engine::EventHook<>;
    using StepEvent = Engine::EventHook<CharacterLocomotion::STEP>;
    using IsControllableEvent = Engine::EventHook<bool>;

    static constexpr const char* ERR_NOCAM = "No Main Camera found.";
    static constexpr std::string_view MSG_LOAD_NOT_FINITE =
        ": the saved position or rotation is not a number; the current pose is kept";

    CharacterLocomotion characterLocomotion;
    State characterState;
    JumpEvent onJump; // the jump's place in its chain, 0 for the first since the ground
    LandEvent onLand; // vertical speed at impact, units per second
    DashEvent onDash;
    StepEvent onStep; // raised by the model's foot-step clip events
    IsControllableEvent onIsControllable;
    bool save = false;
    SaveData initSaveData;

    bool IsControllable() const { return characterLocomotion.isControllable; }
    bool IsGrounded() const;
    // 0 idle, 1 walking, 2 running.
    std::int32_t GetCharacterMotion() const;
    const State& GetCharacterState() const { return characterState; }
    // The animation driver on this object, or nullptr.
    CharacterAnimator* GetCharacterAnimator() const;

    // False, doing nothing, while the motor is busy.
    bool Dash(const Engine::Vector3& direction, float impulse, float duration, float drag);
    void RootMovement(float impulse, float duration, float gravityInfluence,
                      const Engine::AnimationCurve& acForward, const Engine::AnimationCurve& acSides,
                      const Engine::AnimationCurve& acVertical)
    {
        characterLocomotion.RootMovement(impulse, duration, gravityInfluence, acForward, acSides, acVertical);
    }
    void Jump();
    void Jump(float force);
    // Waits `seconds` of game time, then jumps with `force` (at once when `seconds` is 0 or less).
    Engine::Routine DelayJump(float seconds, float force);

    // "character:{id}".
    std::string GetUniqueName() const override;
    // The persistent identifier; the player answers "player".
    virtual std::string GetUniqueCharacterID() const;
    const Engine::TypeInfo& GetSaveDataType() const override;
    Core::SaveData GetSaveData() override;
    // Back to where the character stood, and how it was turned, when it was created.
    void ResetData() override;
    // Places and turns the character as saved; a pose that is not finite is refused with a warning.
    void OnLoad(const Core::SaveData& data) override;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnControllerColliderHit(const Engine::ControllerColliderHit& hit) override;

    static void Reflect(Engine::TypeBuilder<Character>& type);

protected:
    // Whether the save manager leaves this character's record to full profile loads rather than
    // handing it over on registration (the player: one record shared by every scene).
    virtual bool LimitsLoadToProfileLoads() const { return false; }

private:
    void SetPose(const SaveData& pose);

    mutable Engine::Ref<CharacterAnimator> animator; // looked up on first use
};

} // namespace Loomwork::Characters
