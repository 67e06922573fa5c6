/*
 * Turns clip events on the model into step notifications and timed movement locks for the
 * character. A lock sets the locomotion's constraint at once, stores its end time and starts a
 * routine; when the wait is over, the routine clears the constraint unless the receiver then in
 * charge holds a later end. Step events pass a clip weight check before they reach the character.
 * Without a character, both paths do nothing.
 */
#include "loomwork/characters/CharacterAnimatorEvents.h"

#include "engine/animation/AnimationEventMethods.h"
#include "engine/routines/Waits.h"
#include "engine/time/Time.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharacterAnimator.h"
#include "loomwork/core/services/CoroutinesManager.h"

namespace Loomwork::Characters
{

namespace
{

// The receiver whose lock end counts now: the one on the character's current model (a model
// change replaces the receiver), else the one that locked.
const CharacterAnimatorEvents* CurrentReceiver(Character& owner, const CharacterAnimatorEvents* locker)
{
    if (const CharacterAnimator* driver = owner.GetCharacterAnimator())
    {
        // A driver without a receiver falls through to the locker, which can itself be null;
        // ReleaseLock then frees the motor without comparing end times.
        if (const CharacterAnimatorEvents* current = driver->animEvents.Get())
            return current;
    }
    return locker;
}

// Takes refs by value and resolves them only after the wait, so it works with the objects as they
// are then, not as they were when the lock began.
Engine::Routine ReleaseLock(Engine::Ref<Character> character, Engine::Ref<CharacterAnimatorEvents> locker,
                            float timeout)
{
    co_yield Engine::WaitSeconds{timeout};
    Character* owner = character.Get();
    if (owner == nullptr)
        co_return;
    // An earlier lock running out leaves a later one in place.
    const CharacterAnimatorEvents* receiver = CurrentReceiver(*owner, locker.Get());
    // Locks taken at 10 s for 2 s and at 11 s for 3 s leave an end of 14: the first routine wakes
    // near 12 and leaves the constraint, the second clears it near 14. The small margin keeps
    // rounding from making a routine miss its own end.
    if (receiver != nullptr && Engine::Time::GameTime() < receiver->GetLockEnd() - 1e-6)
        co_return;
    owner->characterLocomotion.SetAnimatorConstraint(CharacterLocomotion::ANIM_CONSTRAINT::NONE);
}

} // namespace

void CharacterAnimatorEvents::Setup(Character* owner)
{
    character = Engine::Ref<Character>(owner);
}

void CharacterAnimatorEvents::Lock(CharacterLocomotion::ANIM_CONSTRAINT constraint, float timeout)
{
    Character* owner = character.Get();
    if (owner == nullptr)
        return;
    owner->characterLocomotion.SetAnimatorConstraint(constraint);
    // Overwrites the end even when the new one is sooner, so a short lock taken during a long one
    // ends both.
    lockEnd = Engine::Time::GameTime() + static_cast<double>(timeout);
    Core::CoroutinesManager::Start(
        ReleaseLock(character, Engine::Ref<CharacterAnimatorEvents>(this), timeout));
}

void CharacterAnimatorEvents::Event_KeepPosition(float timeout)
{
    Lock(CharacterLocomotion::ANIM_CONSTRAINT::KEEP_POSITION, timeout);
}

void CharacterAnimatorEvents::Event_KeepMovement(float timeout)
{
    Lock(CharacterLocomotion::ANIM_CONSTRAINT::KEEP_MOVEMENT, timeout);
}

void CharacterAnimatorEvents::Step(const Engine::AnimationEvent& animationEvent,
                                   CharacterLocomotion::STEP step)
{
    // Steps of a clip that is fading out of the blend are not heard.
    if (animationEvent.clipWeight < STEP_MIN_WEIGHT)
        return;
    if (Character* owner = character.Get())
        owner->onStep.Invoke(step);
}

void CharacterAnimatorEvents::Event_BothSteps(const Engine::AnimationEvent& animationEvent)
{
    Step(animationEvent, CharacterLocomotion::STEP::Any);
}

void CharacterAnimatorEvents::Event_LeftStep(const Engine::AnimationEvent& animationEvent)
{
    Step(animationEvent, CharacterLocomotion::STEP::Left);
}

void CharacterAnimatorEvents::Event_RightStep(const Engine::AnimationEvent& animationEvent)
{
    Step(animationEvent, CharacterLocomotion::STEP::Right);
}

// The strings are separate from the method pointers, so renaming a method does not change the name
// it is registered under.
void CharacterAnimatorEvents::RegisterEventMethods()
{
    using Events = CharacterAnimatorEvents;
    Engine::AnimationEventMethods::Register<Events>("Event_KeepPosition", &Events::Event_KeepPosition);
    Engine::AnimationEventMethods::Register<Events>("Event_KeepMovement", &Events::Event_KeepMovement);
    Engine::AnimationEventMethods::Register<Events>("Event_BothSteps", &Events::Event_BothSteps);
    Engine::AnimationEventMethods::Register<Events>("Event_LeftStep", &Events::Event_LeftStep);
    Engine::AnimationEventMethods::Register<Events>("Event_RightStep", &Events::Event_RightStep);
}

void CharacterAnimatorEvents::Reflect(Engine::TypeBuilder<CharacterAnimatorEvents>& type)
{
    type.Name("Loomwork.Characters.CharacterAnimatorEvents")
        .Field("character", &CharacterAnimatorEvents::character);
}

} // namespace Loomwork::Characters
