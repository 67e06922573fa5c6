/*
 * Runs one-shot gestures by comparing the animation node's time with its duration. Update fades
 * the mixer weight and returns true when the gesture is over, leaving its removal to the caller.
 * Stop and Hold only change the times that Update checks.
 */
#include "loomwork/characters/PlayableGesture.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace Loomwork::Characters
{

void PlayableGesture::Stop(float fadeOutSeconds)
{
    PlayableBase::Stop(fadeOutSeconds);
    const double time = Graph().GetTime(animation);
    // At time 1.0 with a fade of 0.2, a duration of 3 becomes 1.2, but one of 1.1 stays.
    Graph().SetDuration(animation, std::min(time + fadeOutSeconds, Graph().GetDuration(animation)));
}

void PlayableGesture::Hold(float fadeInSeconds)
{
    const double left = Graph().GetDuration(animation) - Graph().GetTime(animation);
    if (left >= fadeInSeconds)
        return;
    // Paused time stands still, so the gesture could no longer reach its duration; endFreezeTime
    // ends it by game time instead.
    Graph().Pause(animation);
    endFreezeTime = Engine::Time::GameTime() + fadeInSeconds;
}

bool PlayableGesture::Update()
{
    // The test against zero tells a held gesture from the -100 of one that is not.
    const bool frozenOut = endFreezeTime >= 0.0 && Engine::Time::GameTime() >= endFreezeTime;
    if (frozenOut || Graph().IsDone(animation))
    {
        Stop(0.0F);
        return true;
    }
    const double t = Graph().GetTime(animation);
    const double duration = Graph().GetDuration(animation);
    float value = 1.0F;
    // A fade of 0 is a jump: the weight is full until the end (dividing by it would give NaN).
    if (duration <= fadeOut + t)
        value = fadeOut > 0.0F ? Engine::Mathf::Clamp01(static_cast<float>((duration - t) / fadeOut)) : 1.0F;
    else if (t <= fadeIn)
        value = fadeIn > 0.0F ? Engine::Mathf::Clamp01(static_cast<float>(t / fadeIn)) : 1.0F;
    UpdateMixerWeights(value);
    return false;
}

PlayableGestureClip::PlayableGestureClip(std::shared_ptr<Engine::AnimationGraph> owner,
                                         const Engine::AnimationClip& clip, const Engine::AvatarMask* mask,
                                         float fadeInSeconds, float fadeOutSeconds, float playSpeed)
    : PlayableGesture(std::move(owner), mask, fadeInSeconds, fadeOutSeconds, playSpeed, 1.0F)
{
    // Build sets `animation`, so it must come before the duration is set on that node.
    Build(Graph().CreateClipNode(clip), 0.0);
    Graph().SetDuration(animation, clip.GetLength());
}

PlayableGestureRTC::PlayableGestureRTC(std::shared_ptr<Engine::AnimationGraph> owner,
                                       const Engine::RuntimeAnimatorController& rtc,
                                       const Engine::AvatarMask* mask, float fadeInSeconds,
                                       float fadeOutSeconds, float playSpeed,
                                       const std::vector<Parameter>& parameters)
    : PlayableGesture(std::move(owner), mask, fadeInSeconds, fadeOutSeconds, playSpeed, 1.0F)
{
    Build(Graph().CreateControllerNode(rtc), 0.0);
    Graph().SetDuration(animation, rtc.GetLongestClipLength());
    // Parameters need the controller's running instance, which exists only once its node does.
    if (Engine::ControllerInstance* instance = Graph().GetController(animation))
    {
        for (const Parameter& parameter : parameters)
            instance->SetFloat(parameter.id, parameter.value);
    }
}

} // namespace Loomwork::Characters
