#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/AvatarMask.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"

namespace Loomwork::Characters
{

class CharacterAnimation;

// A state a character can be put in (a weapon stance, sitting): the controller it plays and the
// clips played, as gestures, when it is entered and left.
class CharacterState : public Engine::DataAsset
{
public:
    enum class StateType : std::int32_t
    {
        Simple = 0,
        Locomotion = 1,
        Other = 2
    };

    StateType type = StateType::Simple;
    Engine::AssetRef<Engine::AnimatorOverrideController> rtcSimple;
    Engine::AssetRef<Engine::AnimatorOverrideController> rtcLocomotion;
    Engine::AssetRef<Engine::RuntimeAnimatorController> rtcOther;
    Engine::AssetRef<Engine::AnimationClip> enterClip;
    Engine::AssetRef<Engine::AvatarMask> enterAvatarMask;
    Engine::AssetRef<Engine::AnimationClip> exitClip;
    Engine::AssetRef<Engine::AvatarMask> exitAvatarMask;

    // rtcSimple, rtcLocomotion or rtcOther, by type.
    Engine::RuntimeAnimatorController* GetRuntimeAnimatorController() const;

    // The enter (exit) clip as a gesture: fade-in and fade-out 0.15 s, speed 1; nothing without a
    // clip.
    void StartState(CharacterAnimation& character) const;
    void ExitState(CharacterAnimation& character) const;

    // The controller its kind plays must be named.
    void CheckContent(std::vector<Engine::ReadError>& problems) const override;

    static void Reflect(Engine::TypeBuilder<CharacterState>& type);
};

} // namespace Loomwork::Characters
