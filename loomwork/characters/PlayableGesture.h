#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationHash.h"
#include "loomwork/characters/PlayableBase.h"

namespace Loomwork::Characters
{

// A one-shot animation played over everything: it fades in over `fadeIn`, plays to its duration
// and fades out over the last `fadeOut` seconds.
class PlayableGesture : public PlayableBase
{
public:
    // A float parameter set on a gesture's controller when it starts.
    struct Parameter
    {
        std::int32_t id = 0;
        float value = 0.0F;

        Parameter() = default;
        Parameter(std::int32_t hash, float parameterValue) : id(hash), value(parameterValue) {}
        Parameter(std::string_view name, float parameterValue)
            : id(Engine::AnimationHash(name)), value(parameterValue)
        {
        }
    };

    // Game time at which a held gesture ends; -100 while it is not held.
    double endFreezeTime = -100.0;

    // Cuts the duration to its time plus `fadeOutSeconds` (never longer than it was): the
    // fade-out takes over from here.
    void Stop(float fadeOutSeconds) override;
    bool Update() override;
    // Holds it under a newer gesture fading in over `fadeInSeconds`: when less than that is left
    // to play, its playback freezes and it ends `fadeInSeconds` from now.
    void Hold(float fadeInSeconds);

protected:
    using PlayableBase::PlayableBase;
};

class PlayableGestureClip : public PlayableGesture
{
public:
    PlayableGestureClip(std::shared_ptr<Engine::AnimationGraph> graph, const Engine::AnimationClip& clip,
                        const Engine::AvatarMask* mask, float fadeIn, float fadeOut, float speed);
};

// A controller played once; its duration is its longest clip.
class PlayableGestureRTC : public PlayableGesture
{
public:
    PlayableGestureRTC(std::shared_ptr<Engine::AnimationGraph> graph,
                       const Engine::RuntimeAnimatorController& rtc, const Engine::AvatarMask* mask,
                       float fadeIn, float fadeOut, float speed, const std::vector<Parameter>& parameters);
};

} // namespace Loomwork::Characters
