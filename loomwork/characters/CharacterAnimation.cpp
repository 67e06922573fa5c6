/*
 * Keeps one blend chain and two lists that mirror it. New states and gestures are spliced into the
 * chain by their mixers, and Update later destroys and erases those that report they are finished;
 * stopping one leaves it in its list until then. List order and chain order must agree, since the
 * place of a new state is worked out from the list. Without a base controller there is no graph,
 * and the calls that add or update layers do nothing.
 */
#include "loomwork/characters/CharacterAnimation.h"

#include "engine/log/Log.h"
#include "loomwork/characters/CharacterState.h"

namespace Loomwork::Characters
{

CharacterAnimation::CharacterAnimation(Engine::Animator* model, Engine::RuntimeAnimatorController* controller)
    : animator(model)
{
    // The choice is stored because Build reads it again whenever the graph is rebuilt without a
    // new controller.
    runtimeController = Engine::Ref<Engine::RuntimeAnimatorController>(
        controller != nullptr ? controller : (model != nullptr ? model->GetController() : nullptr));
    Build();
}

CharacterAnimation::~CharacterAnimation()
{
    // Gestures and states were constructed with the shared graph pointer, so they go first and the
    // reset then drops this object's own share.
    gestures.clear();
    states.clear();
    graph.reset();
}

void CharacterAnimation::SetAnimator(Engine::Animator* model)
{
    // Stores the animator and nothing more: the running graph keeps its output until Build runs
    // again, so a call to ChangeRuntimeController has to follow.
    animator = Engine::Ref<Engine::Animator>(model);
}

void CharacterAnimation::ChangeRuntimeController(Engine::RuntimeAnimatorController* controller)
{
    if (controller != nullptr)
        runtimeController = Engine::Ref<Engine::RuntimeAnimatorController>(controller);
    Build();
}

void CharacterAnimation::Build()
{
    // Emptied before the controller is checked, so the failure path below leaves no layers behind
    // and a null graph, the condition the other methods test.
    gestures.clear();
    states.clear();
    // The old graph's animator is let go of first, so the new one takes the output cleanly.
    graph.reset();
    runtimeControllerPlayable = {};
    Engine::RuntimeAnimatorController* controller = runtimeController.Get();
    if (controller == nullptr)
    {
        Engine::Log::Error(ERR_NORTC);
        return;
    }
    graph = std::make_shared<Engine::AnimationGraph>(GRAPH_NAME, Engine::AnimationTimeMode::GameTime);
    runtimeControllerPlayable = graph->CreateControllerNode(*controller);
    // Four mixers with one input serve as fixed points of the chain. States are inserted below
    // mixerStatesOutput and gestures below mixerGesturesOutput, and the points stay linked while
    // both stacks are empty.
    mixerStatesInput = graph->CreateMixerNode(1);
    mixerStatesOutput = graph->CreateMixerNode(1);
    mixerGesturesInput = graph->CreateMixerNode(1);
    mixerGesturesOutput = graph->CreateMixerNode(1);
    graph->Connect(runtimeControllerPlayable, mixerStatesInput, 0);
    graph->Connect(mixerStatesInput, mixerStatesOutput, 0);
    graph->Connect(mixerStatesOutput, mixerGesturesInput, 0);
    graph->Connect(mixerGesturesInput, mixerGesturesOutput, 0);
    graph->SetOutputSource(mixerGesturesOutput);
    // The animator's own graph, if it made one, goes as this one takes its place.
    graph->SetOutputAnimator(animator.Get());
}

double CharacterAnimation::BaseTime() const
{
    // The base controller's clock, handed to states that are to be in step with it; 0 when there
    // is no graph or no instance to ask.
    const Engine::ControllerInstance* base =
        graph ? graph->GetController(runtimeControllerPlayable) : nullptr;
    return base != nullptr ? base->GetTime() : 0.0;
}

// ---- gestures

void CharacterAnimation::AddGesture(std::unique_ptr<PlayableGesture> gesture)
{
    // This has to come before the push_back below, or the new gesture would be told to hold
    // itself. Gestures further down had the same call when their own successor arrived.
    if (!gestures.empty())
        gestures.back()->Hold(gesture->fadeIn);
    // Directly under the gestures' output: over every earlier gesture.
    graph->InsertBefore(gesture->mixer, mixerGesturesOutput, 0);
    gestures.push_back(std::move(gesture));
}

void CharacterAnimation::CrossFadeGesture(const Engine::AnimationClip* clip, const Engine::AvatarMask* mask,
                                          float fadeIn, float fadeOut, float speed)
{
    if (clip == nullptr || !graph)
        return;
    AddGesture(std::make_unique<PlayableGestureClip>(graph, *clip, mask, fadeIn, fadeOut, speed));
}

void CharacterAnimation::CrossFadeGesture(const Engine::RuntimeAnimatorController* rtc,
                                          const Engine::AvatarMask* mask, float fadeIn, float fadeOut,
                                          float speed,
                                          const std::vector<PlayableGesture::Parameter>& parameters)
{
    if (rtc == nullptr || !graph)
        return;
    AddGesture(std::make_unique<PlayableGestureRTC>(graph, *rtc, mask, fadeIn, fadeOut, speed, parameters));
}

void CharacterAnimation::PlayGesture(const Engine::AnimationClip* clip, const Engine::AvatarMask* mask,
                                     float fadeIn, float fadeOut, float speed)
{
    // Stopping comes first because StopGesture runs through the whole list; the other way round it
    // would stop the new gesture as well.
    StopGesture(0.0F);
    CrossFadeGesture(clip, mask, fadeIn, fadeOut, speed);
}

void CharacterAnimation::StopGesture(float fadeOut)
{
    for (auto& gesture : gestures)
        gesture->Stop(fadeOut);
}

// ---- states

void CharacterAnimation::AddState(std::unique_ptr<PlayableState> state)
{
    // The list runs from the highest layer down; the first state at or below the new one's layer
    // is the one it goes over.
    std::size_t previous = 0;
    // With layers 5, 3, 1 in the list, a new state on 3 or on 4 stops at index 1, and one on 0
    // runs off the end at index 3.
    while (previous < states.size() && states[previous]->Layer > state->Layer)
        ++previous;
    if (previous < states.size())
    {
        PlayableState& below = *states[previous];
        // Spliced into the link that leaves `below`, wherever it leads: the mixer of the next
        // state up, or the output of the states.
        graph->InsertBefore(state->mixer, graph->GetOutput(below.mixer), graph->GetOutputPort(below.mixer));
        // The same layer: the old state ends at once and the new one fades in over what is below.
        if (below.Layer == state->Layer)
            graph->SetDuration(below.GetAnimationNode(), graph->GetTime(below.GetAnimationNode()));
    }
    else if (!states.empty())
    {
        // Lower than every listed state, so it goes in at input 0 of the lowest one, between that
        // state and the base.
        graph->InsertBefore(state->mixer, states.back()->mixer, 0);
    }
    else
    {
        graph->InsertBefore(state->mixer, mixerStatesOutput, 0);
    }
    // Inserting at `previous` puts the new state ahead of an older one on its layer: 5, 3, 1
    // becomes 5, new 3, old 3, 1, the same order as in the graph.
    states.insert(states.begin() + static_cast<std::ptrdiff_t>(previous), std::move(state));
}

void CharacterAnimation::SetState(const CharacterState* state, const Engine::AvatarMask* mask, float weight,
                                  float time, float speed, std::int32_t layer,
                                  const std::vector<PlayableGesture::Parameter>& parameters)
{
    if (state == nullptr || !graph)
        return;
    const Engine::RuntimeAnimatorController* rtc = state->GetRuntimeAnimatorController();
    if (rtc == nullptr)
        return;
    // A character state is given the base clock unconditionally; the controller overload passes 0
    // unless syncTime is set.
    AddState(std::make_unique<PlayableStateCharacter>(graph, *this, *state, *rtc, mask, layer, time, speed,
                                                      weight, BaseTime(), parameters));
}

void CharacterAnimation::SetState(const Engine::RuntimeAnimatorController* rtc,
                                  const Engine::AvatarMask* mask, float weight, float time, float speed,
                                  std::int32_t layer, bool syncTime,
                                  const std::vector<PlayableGesture::Parameter>& parameters)
{
    if (rtc == nullptr || !graph)
        return;
    AddState(std::make_unique<PlayableStateRTC>(graph, *rtc, mask, layer, time, speed, weight,
                                                syncTime ? BaseTime() : 0.0, parameters));
}

void CharacterAnimation::SetState(const Engine::AnimationClip* clip, const Engine::AvatarMask* mask,
                                  float weight, float time, float speed, std::int32_t layer)
{
    if (clip == nullptr || !graph)
        return;
    AddState(std::make_unique<PlayableStateClip>(graph, *clip, mask, layer, time, speed, weight));
}

void CharacterAnimation::ResetState(float time, std::int32_t layer)
{
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        // Passing over states already on their way out keeps this call from running OnExitState on
        // them again and from restarting their fade.
        if (states[i]->Layer != layer || states[i]->isDisposing)
            continue;
        states[i]->OnExitState();
        states[i]->Stop(time);
    }
}

void CharacterAnimation::ChangeStateWeight(std::int32_t layer, float weight)
{
    for (auto& state : states)
    {
        // A state on its way out stays on its way out: raising its weight would keep it for good.
        if (state->Layer == layer && !state->isDisposing)
            state->weight = weight;
    }
}

const CharacterState* CharacterAnimation::GetState(std::int32_t layer) const
{
    for (std::size_t i = states.size(); i > 0; --i)
    {
        if (states[i - 1]->Layer == layer)
            return states[i - 1]->CharacterState;
    }
    return nullptr;
}

// ---- the frame

void CharacterAnimation::Update()
{
    if (!graph)
        return;
    // Walking from the end keeps the indices valid: erasing index 1 of three moves down only index
    // 2, which has already had its update.
    for (std::size_t i = states.size(); i > 0; --i)
    {
        if (!states[i - 1]->Update())
            continue;
        // Destroy takes the finished state out of the chain while the object still exists; the
        // erase then frees it.
        states[i - 1]->Destroy();
        states.erase(states.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
    for (std::size_t i = gestures.size(); i > 0; --i)
    {
        if (!gestures[i - 1]->Update())
            continue;
        gestures[i - 1]->Destroy();
        gestures.erase(gestures.begin() + static_cast<std::ptrdiff_t>(i - 1));
    }
}

} // namespace Loomwork::Characters
