/*
 * Runs the life of an animation layer: a constructor builds its graph node, Update moves the blend
 * weight each frame, and Stop turns the target to zero. The states differ in the node they build,
 * a looping clip or a controller, and the character one also notifies its asset on entry and exit.
 * Update's return value tells the caller when the state has finished, either because the graph
 * reports the animation done or because a stopped state has faded out.
 */
#include "loomwork/characters/PlayableState.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "loomwork/characters/CharacterAnimation.h"
#include "loomwork/characters/CharacterState.h"

namespace Loomwork::Characters
{

PlayableState::PlayableState(std::shared_ptr<Engine::AnimationGraph> owner, const Engine::AvatarMask* mask,
                             std::int32_t layer, float fadeInSeconds, float playSpeed, float targetWeight)
    : PlayableBase(std::move(owner), mask, fadeInSeconds, 0.0F, playSpeed, targetWeight), Layer(layer)
{
}

void PlayableState::Stop(float fadeOutSeconds)
{
    // Only the target changes here; currentWeight is left alone so that later Update calls can
    // fade it down.
    PlayableBase::Stop(fadeOutSeconds);
    isDisposing = true;
    weight = 0.0F;
}

bool PlayableState::Update()
{
    if (Graph().IsDone(animation))
    {
        // The qualified call skips any override of Stop in a derived class. True is returned at
        // once, without a last mixer update.
        PlayableState::Stop(0.0F);
        return true;
    }
    const float step = Engine::Time::DeltaTime();
    // The step is a share of the full 0 to 1 range: with fadeIn 0.25 and a frame of 0.05 s the
    // weight rises by 0.2, so reaching 1 takes five frames. A fade of zero jumps to the target,
    // which also avoids dividing by zero.
    if (currentWeight < weight)
        currentWeight =
            fadeIn > 0.0F ? Engine::Mathf::MoveTowards(currentWeight, weight, step / fadeIn) : weight;
    else if (currentWeight > weight)
        currentWeight =
            fadeOut > 0.0F ? Engine::Mathf::MoveTowards(currentWeight, weight, step / fadeOut) : weight;
    UpdateMixerWeights(Engine::Mathf::Clamp01(currentWeight));
    // A weight of zero alone does not end the state; it must have been stopped too, so one just
    // starting its fade in survives.
    return isDisposing && currentWeight <= 0.0F;
}

PlayableStateClip::PlayableStateClip(std::shared_ptr<Engine::AnimationGraph> owner,
                                     const Engine::AnimationClip& clip, const Engine::AvatarMask* mask,
                                     std::int32_t layer, float fadeInSeconds, float playSpeed,
                                     float targetWeight)
    : PlayableState(std::move(owner), mask, layer, fadeInSeconds, playSpeed, targetWeight)
{
    AnimationClip = &clip;
    // Build precedes the two calls below because they address the node through animation.
    Build(Graph().CreateClipNode(clip), 0.0);
    Graph().SetLooping(animation, true);
    Graph().SetDuration(animation, Engine::Mathf::Infinity);
}

PlayableStateRTC::PlayableStateRTC(std::shared_ptr<Engine::AnimationGraph> owner,
                                   const Engine::RuntimeAnimatorController& rtc,
                                   const Engine::AvatarMask* mask, std::int32_t layer, float fadeInSeconds,
                                   float playSpeed, float targetWeight, double startTime,
                                   const std::vector<PlayableGesture::Parameter>& parameters)
    : PlayableState(std::move(owner), mask, layer, fadeInSeconds, playSpeed, targetWeight)
{
    Build(Graph().CreateControllerNode(rtc), startTime);
    // Parameters are applied only if the node yields a controller instance; otherwise they are
    // skipped.
    if (Engine::ControllerInstance* instance = Graph().GetController(animation))
    {
        for (const PlayableGesture::Parameter& parameter : parameters)
            instance->SetFloat(parameter.id, parameter.value);
    }
}

PlayableStateCharacter::PlayableStateCharacter(
    std::shared_ptr<Engine::AnimationGraph> owner, Loomwork::Characters::CharacterAnimation& animationOwner,
    const Loomwork::Characters::CharacterState& state, const Engine::RuntimeAnimatorController& rtc,
    const Engine::AvatarMask* mask, std::int32_t layer, float fadeInSeconds, float playSpeed,
    float targetWeight, double startTime, const std::vector<PlayableGesture::Parameter>& parameters)
    : PlayableStateRTC(std::move(owner), rtc, mask, layer, fadeInSeconds, playSpeed, targetWeight, startTime,
                       parameters),
      character(&animationOwner)
{
    CharacterState = &state;
    // Runs in the constructor body, so the controller node is already built when the asset is told
    // of the start.
    state.StartState(animationOwner);
}

// Stop and Update do not call this, so fading out does not by itself run the asset's exit.
void PlayableStateCharacter::OnExitState()
{
    if (CharacterState != nullptr && character != nullptr)
        CharacterState->ExitState(*character);
}

} // namespace Loomwork::Characters
