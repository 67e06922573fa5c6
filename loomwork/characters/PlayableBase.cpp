/*
 * Links an animation into a character's graph through its own mixer and unlinks it again. Build
 * makes the mixer and leaves input 0 for the layers below; Destroy closes the gap at once but
 * delays freeing the nodes.
 */
#include "loomwork/characters/PlayableBase.h"

#include "engine/routines/Waits.h"
#include "loomwork/core/services/CoroutinesManager.h"

namespace Loomwork::Characters
{

namespace
{

// Takes its arguments by value, so it can outlive the playable. The weak reference keeps it from
// prolonging the graph's life; if the graph is gone, there is nothing to destroy.
Engine::Routine DestroyNextFrame(std::weak_ptr<Engine::AnimationGraph> graph, Engine::AnimationNodeId mixer,
                                 Engine::AnimationNodeId animation)
{
    co_yield nullptr;
    if (std::shared_ptr<Engine::AnimationGraph> alive = graph.lock())
    {
        alive->DestroyNode(animation);
        alive->DestroyNode(mixer);
    }
}

} // namespace

PlayableBase::PlayableBase(std::shared_ptr<Engine::AnimationGraph> owner, const Engine::AvatarMask* mask,
                           float fadeInSeconds, float fadeOutSeconds, float playSpeed, float targetWeight)
    : fadeIn(fadeInSeconds), fadeOut(fadeOutSeconds), speed(playSpeed), weight(targetWeight),
      avatarMask(mask), graph(std::move(owner))
{
}

void PlayableBase::Build(Engine::AnimationNodeId node, double startTime)
{
    animation = node;
    mixer = graph->CreateMixerNode(2);
    graph->SetSpeed(animation, speed);
    graph->SetTime(animation, startTime);
    graph->Connect(animation, mixer, 1, 0.0F);
    graph->SetInputMask(mixer, 1, avatarMask);
}

void PlayableBase::Destroy()
{
    // Read before the splice, which takes the mixer out of the chain and with it the link to its
    // receiver.
    const Engine::AnimationNodeId receiver = graph->GetOutput(mixer);
    const std::size_t port = graph->GetOutputPort(mixer);
    graph->Splice(mixer);
    if (graph->GetInputCount(receiver) == 1)
        graph->SetInputWeight(receiver, port, 1.0F);
    Core::CoroutinesManager::Start(DestroyNextFrame(graph, mixer, animation));
}

void PlayableBase::UpdateMixerWeights(float value)
{
    graph->SetInputWeight(mixer, 1, value);
}

} // namespace Loomwork::Characters
