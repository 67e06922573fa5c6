/*
 * Maps a state's kind to the controller it plays, plays its enter and exit clips as gestures on a
 * CharacterAnimation, and checks the content for a missing controller. The kind read through
 * Reflect drives both the lookup and the check, so a new kind has to be added to each.
 */
#include "loomwork/characters/CharacterState.h"

#include <iterator>
#include <string>

#include "loomwork/characters/CharacterAnimation.h"

namespace Loomwork::Characters
{

namespace
{

// Shared by the enter and exit gestures, for fade-in and fade-out alike.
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
    // Reached only when type holds a number outside the enum.
    return nullptr;
}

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

void CharacterState::CheckContent(std::vector<Engine::ReadError>& problems) const
{
    // Without the controller its kind plays, the state could never be entered.
    struct Kind
    {
        const char* field;
        const char* name;
        bool named;
    };
    // The rows stand in the order of the StateType values, because type is used as the index:
    // Locomotion is 1 and selects the second row.
    const Kind kinds[] = {{"rtcSimple", "simple", !rtcSimple.path.empty()},
                          {"rtcLocomotion", "locomotion", !rtcLocomotion.path.empty()},
                          {"rtcOther", "other", !rtcOther.path.empty()}};
    // A negative type becomes a huge unsigned index, so the one bound check rejects bad values on
    // both sides. Only the controller of the chosen kind is tested, so the other two may stay
    // empty.
    const auto index = static_cast<std::size_t>(type);
    if (index < std::size(kinds) && !kinds[index].named)
        problems.push_back(
            {std::string("/") + kinds[index].field, std::string("a state of kind ") + kinds[index].name +
                                                        " plays the controller named here, and none is"});
}

void CharacterState::Reflect(Engine::TypeBuilder<CharacterState>& type)
{
    // In content the kind is "stateType": an asset's "type" names its class.
    type.Name("Loomwork.Characters.CharacterState")
        .Base<Engine::DataAsset>()
        .Field("stateType", &CharacterState::type)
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
