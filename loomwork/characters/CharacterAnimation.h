#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "loomwork/characters/PlayableGesture.h"
#include "loomwork/characters/PlayableState.h"

namespace Loomwork::Characters
{

class CharacterState;

// A character's animation graph ("Character Graph"), chained from the bottom up: the base
// locomotion controller, the stack of layered states between `mixerStatesInput` and
// `mixerStatesOutput`, and the stack of gestures between `mixerGesturesInput` and
// `mixerGesturesOutput`, which feeds the model's animator.
class CharacterAnimation
{
public:
    static constexpr float EPSILON = 0.01F;
    static constexpr const char* GRAPH_NAME = "Character Graph";
    static constexpr const char* ERR_NORTC = "No Runtime Controller found in Character Animation";

    enum class Layer : std::int32_t
    {
        Layer1 = 0,
        Layer2 = 1,
        Layer3 = 2
    };

    // Builds the graph for `animator` (the model's) playing `controller`, or the animator's own
    // controller when none is given; without either the error ERR_NORTC is logged and there is
    // no graph.
    CharacterAnimation(Engine::Animator* animator, Engine::RuntimeAnimatorController* controller);
    ~CharacterAnimation();
    CharacterAnimation(const CharacterAnimation&) = delete;
    CharacterAnimation& operator=(const CharacterAnimation&) = delete;

    // Replaces the base controller (when given) and rebuilds the graph, dropping every state and
    // gesture. Also what a new model needs (pass its animator).
    void ChangeRuntimeController(Engine::RuntimeAnimatorController* controller = nullptr);
    void SetAnimator(Engine::Animator* animator);

    // ---- gestures
    void CrossFadeGesture(const Engine::AnimationClip* clip, const Engine::AvatarMask* mask, float fadeIn,
                          float fadeOut, float speed);
    void CrossFadeGesture(const Engine::RuntimeAnimatorController* rtc, const Engine::AvatarMask* mask,
                          float fadeIn, float fadeOut, float speed,
                          const std::vector<PlayableGesture::Parameter>& parameters = {});
    // Every gesture at once (fade-out 0), then this one alone.
    void PlayGesture(const Engine::AnimationClip* clip, const Engine::AvatarMask* mask, float fadeIn,
                     float fadeOut, float speed);
    void StopGesture(float fadeOut);

    // ---- states (`time` is the fade-in)
    void SetState(const CharacterState* state, const Engine::AvatarMask* mask, float weight, float time,
                  float speed, std::int32_t layer,
                  const std::vector<PlayableGesture::Parameter>& parameters = {});
    void SetState(const Engine::RuntimeAnimatorController* rtc, const Engine::AvatarMask* mask, float weight,
                  float time, float speed, std::int32_t layer, bool syncTime,
                  const std::vector<PlayableGesture::Parameter>& parameters = {});
    void SetState(const Engine::AnimationClip* clip, const Engine::AvatarMask* mask, float weight, float time,
                  float speed, std::int32_t layer);
    void ResetState(float time, std::int32_t layer);
    // The target weight of the states on `layer` that are not leaving.
    void ChangeStateWeight(std::int32_t layer, float weight);
    const CharacterState* GetState(std::int32_t layer) const;

    // Each frame: the states from the last to the first, then the gestures from the newest; the
    // finished ones leave the chain.
    void Update();

    Engine::AnimationGraph* GetGraph() const { return graph.get(); }
    Engine::RuntimeAnimatorController* GetRuntimeController() const { return runtimeController.Get(); }
    Engine::AnimationNodeId GetRuntimeControllerPlayable() const { return runtimeControllerPlayable; }
    const std::vector<std::unique_ptr<PlayableGesture>>& GetGestures() const { return gestures; }
    const std::vector<std::unique_ptr<PlayableState>>& GetStates() const { return states; }

    Engine::AnimationNodeId mixerGesturesOutput;
    Engine::AnimationNodeId mixerGesturesInput;
    Engine::AnimationNodeId mixerStatesOutput;
    Engine::AnimationNodeId mixerStatesInput;

private:
    void Build();
    void AddGesture(std::unique_ptr<PlayableGesture> gesture);
    void AddState(std::unique_ptr<PlayableState> state);
    double BaseTime() const;

    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::RuntimeAnimatorController> runtimeController;
    std::shared_ptr<Engine::AnimationGraph> graph;
    Engine::AnimationNodeId runtimeControllerPlayable;
    std::vector<std::unique_ptr<PlayableGesture>> gestures; // oldest first
    std::vector<std::unique_ptr<PlayableState>> states;     // highest layer first
};

} // namespace Loomwork::Characters
