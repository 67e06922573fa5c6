#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/characters/CharacterLocomotion.h"

namespace Loomwork::Characters
{

class Character;

// On a character's model: the methods its clips' events call. Steps reach the character's
// `onStep`; movement locks hold the motor still (or moving) for a while.
class CharacterAnimatorEvents : public Engine::Component
{
    ENGINE_COMPONENT(CharacterAnimatorEvents, Engine::Component)

public:
    // A step counts only from a clip weighing at least this much in the blend.
    static constexpr float STEP_MIN_WEIGHT = 0.4F;

    Engine::Ref<Character> character;

    void Setup(Character* owner);

    // The character stands (keeps moving) for `timeout` seconds of game time. A later lock
    // replaces an earlier one, and the motor is let go only when the latest has run out.
    void Event_KeepPosition(float timeout);
    void Event_KeepMovement(float timeout);
    void Event_BothSteps(const Engine::AnimationEvent& animationEvent);
    void Event_LeftStep(const Engine::AnimationEvent& animationEvent);
    void Event_RightStep(const Engine::AnimationEvent& animationEvent);

    // Game time the latest lock runs out; a model taking over from another carries it on.
    double GetLockEnd() const { return lockEnd; }
    void SetLockEnd(double gameTime) { lockEnd = gameTime; }

    // Makes the clip-event methods known (once for the program).
    static void RegisterEventMethods();
    static void Reflect(Engine::TypeBuilder<CharacterAnimatorEvents>& type);

private:
    void Lock(CharacterLocomotion::ANIM_CONSTRAINT constraint, float timeout);
    void Step(const Engine::AnimationEvent& animationEvent, CharacterLocomotion::STEP step);

    double lockEnd = -1.0; // game seconds
};

} // namespace Loomwork::Characters
