#pragma once

#include <cstdint>
#include <vector>

#include "loomwork/characters/PlayableBase.h"
#include "loomwork/characters/PlayableGesture.h"

namespace Loomwork::Characters
{

class CharacterAnimation;
class CharacterState;

// An animation layered over the locomotion until it is replaced, reset or done. Its weight moves
// towards `weight` at 1 ÷ fadeIn per second when rising and 1 ÷ fadeOut when falling.
class PlayableState : public PlayableBase
{
public:
    std::int32_t Layer = 0;
    const Engine::AnimationClip* AnimationClip = nullptr;
    const Loomwork::Characters::CharacterState* CharacterState = nullptr;
    bool isDisposing = false;
    float currentWeight = 0.0F;

    void Stop(float fadeOutSeconds) override;
    bool Update() override;
    virtual void OnExitState() {}

protected:
    PlayableState(std::shared_ptr<Engine::AnimationGraph> graph, const Engine::AvatarMask* mask,
                  std::int32_t layer, float fadeIn, float speed, float weight);
};

// One looping clip.
class PlayableStateClip : public PlayableState
{
public:
    PlayableStateClip(std::shared_ptr<Engine::AnimationGraph> graph, const Engine::AnimationClip& clip,
                      const Engine::AvatarMask* mask, std::int32_t layer, float fadeIn, float speed,
                      float weight);
};

// A controller, started at `startTime` (seconds into its states) with its float parameters.
class PlayableStateRTC : public PlayableState
{
public:
    PlayableStateRTC(std::shared_ptr<Engine::AnimationGraph> graph,
                     const Engine::RuntimeAnimatorController& rtc, const Engine::AvatarMask* mask,
                     std::int32_t layer, float fadeIn, float speed, float weight, double startTime,
                     const std::vector<PlayableGesture::Parameter>& parameters);
};

// A character state asset's controller; its enter clip plays as a gesture when it is made and its
// exit clip when it is left.
class PlayableStateCharacter : public PlayableStateRTC
{
public:
    Loomwork::Characters::CharacterAnimation* character = nullptr;

    PlayableStateCharacter(std::shared_ptr<Engine::AnimationGraph> graph,
                           Loomwork::Characters::CharacterAnimation& owner,
                           const Loomwork::Characters::CharacterState& state,
                           const Engine::RuntimeAnimatorController& rtc, const Engine::AvatarMask* mask,
                           std::int32_t layer, float fadeIn, float speed, float weight, double startTime,
                           const std::vector<PlayableGesture::Parameter>& parameters);

    void OnExitState() override;
};

} // namespace Loomwork::Characters
