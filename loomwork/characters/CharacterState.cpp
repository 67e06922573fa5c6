/*
 * Chooses the animator controller of a character state and plays its optional enter and exit clips
 * as gestures. The methods are const and receive the character's animation as an argument, so one
 * asset can serve several characters.
 */
#include "loomwork/characters/CharacterState.h"

#include "loomwork/characters/CharacterAnimation.h"

namespace Loomwork::Characters
{

namespace
{

// Seconds, used for both fade-in and fade-out of the enter and exit gestures.
constexpr float STATE_GESTURE_FADE = 0.15F;

} // namespace

Engine::RuntimeAnimatorController* CharacterState::GetRuntimeAnimatorController() const
{
    switch (type)
    {
    case StateType::Simple:
        return rtcSimple.Get();
    case StateType::Locomotion:
        return rtcLocomotion.Get();
    case StateType::Other:
        return rtcOther.Get();
    }
    // Reached only when type holds a value outside the three cases.
    return nullptr;
}

// Without an enter clip nothing is played. The clip runs at normal speed as a gesture, on top of
// the layered states.
void CharacterState::StartState(CharacterAnimation& character) const
{
    if (enterClip)
        character.CrossFadeGesture(enterClip.Get(), enterAvatarMask.Get(), STATE_GESTURE_FADE,
                                   STATE_GESTURE_FADE, 1.0F);
}

void CharacterState::ExitState(CharacterAnimation& character) const
{
    if (exitClip)
        character.CrossFadeGesture(exitClip.Get(), exitAvatarMask.Get(), STATE_GESTURE_FADE,
                                   STATE_GESTURE_FADE, 1.0F);
}

void CharacterState::Reflect(Engine::TypeBuilder<CharacterState>& type)
{
    type.Name("Loomwork.Characters.CharacterState")
        .Base<Engine::DataAsset>()
        .Field("type", &CharacterState::type)
        .Choices({"simple", "locomotion", "other"})
        .Field("rtcSimple", &CharacterState::rtcSimple)
        .Field("rtcLocomotion", &CharacterState::rtcLocomotion)
        .Field("rtcOther", &CharacterState::rtcOther)
        .Field("enterClip", &CharacterState::enterClip)
        .Field("enterAvatarMask", &CharacterState::enterAvatarMask)
        .Field("exitClip", &CharacterState::exitClip)
        .Field("exitAvatarMask", &CharacterState::exitAvatarMask);
}

} // namespace Loomwork::Characters
