#pragma once

#include <memory>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AvatarMask.h"

namespace Loomwork::Characters
{

// A state or gesture in a character's graph: a two-input mixer whose input 0 carries everything
// below it and whose input 1 carries its own animation, masked by `avatarMask`.
class PlayableBase
{
public:
    float fadeIn = 0.0F;  // seconds
    float fadeOut = 0.0F; // seconds
    float speed = 1.0F;
    float weight = 1.0F; // the weight it is heading for
    const Engine::AvatarMask* avatarMask = nullptr;
    Engine::AnimationNodeId mixer;

    virtual ~PlayableBase() = default;
    PlayableBase(const PlayableBase&) = delete;
    PlayableBase& operator=(const PlayableBase&) = delete;

    virtual void Stop(float fadeOutSeconds) { fadeOut = fadeOutSeconds; }
    // True once it is finished and must be taken out of the chain.
    virtual bool Update() = 0;

    // Takes it out of the chain: what fed its input 0 now feeds what it fed, with that input's
    // weight when the receiver has two inputs and 1 when it has one. Its own nodes are destroyed
    // a frame later (the frame's evaluation may still hold them).
    void Destroy();
    // The weight of its own animation (input 1).
    void UpdateMixerWeights(float value);

    Engine::AnimationNodeId GetAnimationNode() const { return animation; }

protected:
    PlayableBase(std::shared_ptr<Engine::AnimationGraph> graph, const Engine::AvatarMask* mask, float fadeIn,
                 float fadeOut, float speed, float weight);
    // The mixer with `node` on input 1, masked, at weight 0; `node` starts at `startTime`.
    void Build(Engine::AnimationNodeId node, double startTime);
    Engine::AnimationGraph& Graph() const { return *graph; }

    std::shared_ptr<Engine::AnimationGraph> graph;
    Engine::AnimationNodeId animation;
};

} // namespace Loomwork::Characters
