#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/FiredEvent.h"
#include "engine/animation/Pose.h"
#include "engine/animation/PoseAccumulator.h"
#include "engine/scene/Ref.h"

namespace Engine
{

class Skeleton;

// Where a layer's state machine is.
struct AnimatorStateInfo
{
    std::int32_t nameHash = 0;
    // In lengths of the state's motion: 1.5 is half way through the second cycle.
    double normalizedTime = 0.0;
    float length = 0.0F; // seconds
    float speed = 1.0F;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

// One playing copy of a controller (or override controller): its own parameter values and, per
// layer, the states playing with their times and weights. Transitions cross-fade: the states
// playing when a transition starts keep their weights, scaled down as the new one rises, so a
// transition interrupted by another fades on from wherever the blend was.
class ControllerInstance
{
public:
    static constexpr std::size_t MAX_PLAYING_STATES = 4;

    explicit ControllerInstance(const RuntimeAnimatorController& source);

    const RuntimeAnimatorController* GetSource() const { return source.Get(); }

    // ---- parameters by name hash; unknown hashes (or another type's) change nothing.
    bool HasParameter(std::int32_t hash) const { return FindParameter(hash) >= 0; }
    bool SetFloat(std::int32_t hash, float value);
    bool SetInteger(std::int32_t hash, std::int32_t value);
    bool SetBool(std::int32_t hash, bool value);
    bool SetTrigger(std::int32_t hash);
    bool ResetTrigger(std::int32_t hash);
    float GetFloat(std::int32_t hash) const;
    // Where the float parameter of that hash keeps its value (nullptr for none): writing there is
    // SetFloat. Valid as long as this instance.
    float* FindFloat(std::int32_t hash);
    std::int32_t GetInteger(std::int32_t hash) const;
    // Also reads a trigger's state.
    bool GetBool(std::int32_t hash) const;

    // ---- layers and states
    std::size_t GetLayerCount() const { return layers.size(); }
    std::int32_t FindLayer(std::string_view name) const;
    const std::string& GetLayerName(std::size_t layer) const;
    float GetLayerWeight(std::size_t layer) const;
    void SetLayerWeight(std::size_t layer, float weight);
    bool IsIKPassLayer(std::size_t layer) const;
    AnimatorStateInfo GetCurrentStateInfo(std::size_t layer) const;
    const std::string& GetCurrentStateName(std::size_t layer) const;
    bool IsInTransition(std::size_t layer) const;
    // Progress of the transition under way, 0 to 1 (0 when none).
    float GetTransitionProgress(std::size_t layer) const;
    // Jumps straight into a state (no fade). False when the layer has no such state.
    bool Play(std::string_view state, std::size_t layer = 0, double normalizedTime = 0.0);

    // The base layer's current state, in seconds.
    double GetTime() const;
    // Moves every layer's current state to that many seconds into its motion.
    void SetTime(double seconds);

    // ---- the frame
    // Plays `deltaTime` seconds: state times, transitions under way, then new transitions.
    void Advance(float deltaTime);
    // The pose over `fill` (what lies underneath); clip events reached since the last Advance are
    // added to `events` with their weight times `weight`.
    void Evaluate(Skeleton& skeleton, const Pose& fill, Pose& out, float weight, FiredEvents* events);
    // Whether Evaluate over a fill without bones, curves or shapes would bind no clip and collect
    // no event: every clip is bound to `skeleton` as it stands and none has events.
    bool EvaluatesToNothing(const Skeleton& skeleton) const;

    // A text picture of the layers and states, for tools.
    std::string Describe() const;

private:
    struct Parameter
    {
        std::int32_t hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float floatValue = 0.0F;
        std::int32_t intValue = 0;
        bool boolValue = false;
    };
    struct Condition
    {
        std::int32_t parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0.0F;
    };
    struct Transition
    {
        std::int32_t destination = -1;
        std::size_t firstCondition = 0;
        std::size_t conditionCount = 0;
        bool hasExitTime = false;
        float exitTime = 1.0F;
        float duration = 0.0F;
        float offset = 0.0F;
    };
    struct State
    {
        const AnimatorState* source = nullptr;
        std::int32_t nameHash = 0;
        std::size_t firstClip = 0;
        std::size_t clipCount = 0; // 0: plays nothing
        bool blendTree = false;
        std::int32_t parameterX = -1;
        std::int32_t parameterY = -1;
        std::int32_t speedParameter = -1;
        std::size_t firstTransition = 0;
        std::size_t transitionCount = 0;
    };
    struct Playing
    {
        std::int32_t state = -1;
        double normalized = 0.0;
        double previous = 0.0;
        float weight = 1.0F;
        float startWeight = 1.0F;
        bool fresh = true;
    };
    struct Layer
    {
        const AnimatorControllerLayer* source = nullptr;
        std::size_t firstState = 0;
        std::size_t stateCount = 0;
        std::size_t firstAny = 0;
        std::size_t anyCount = 0;
        float weight = 1.0F;
        std::array<Playing, MAX_PLAYING_STATES> playing{};
        std::size_t playingCount = 0;
        bool transitioning = false;
        float elapsed = 0.0F;
        float duration = 0.0F;
        std::vector<float> mask; // per bone, empty: no mask
        std::uint32_t maskGeneration = 0;
        const Skeleton* maskSkeleton = nullptr;
    };

    std::int32_t FindParameter(std::int32_t hash) const;
    // The parameter when it exists with that type.
    Parameter* Typed(std::int32_t hash, AnimatorParameterType type);
    const Parameter* Typed(std::int32_t hash, AnimatorParameterType type) const;
    std::int32_t ResolveParameter(const std::string& name) const;
    std::size_t CompileTransitions(const std::vector<AnimatorTransition>& source, const Layer& layer);
    std::int32_t FindStateIndex(const Layer& layer, std::string_view name) const;
    // Clip weights of a blend tree state with the parameters as they are now (one per clip of the
    // state). Computed again only when its parameters changed since the last time.
    const float* MotionWeights(const State& state) const;
    float StateLength(const State& state) const;
    float StateSpeed(const State& state) const;
    bool StateLoops(const State& state) const;
    bool ConditionsHold(const Transition& transition) const;
    bool ExitTimeReached(const Transition& transition, const Playing& playing) const;
    void ConsumeTriggers(const Transition& transition);
    bool TryTransitions(Layer& layer, std::size_t first, std::size_t count, bool anyState);
    void StartTransition(Layer& layer, const Transition& transition);
    void EnsureBindings(Skeleton& skeleton);
    // Whether a clip the state plays (as bound) has events.
    bool HasClipEvents(const State& state) const;
    const std::vector<float>* LayerMask(Layer& layer, const Skeleton& skeleton);

    Ref<RuntimeAnimatorController> source;
    const AnimatorController* controller = nullptr;
    std::vector<Parameter> parameters;
    std::vector<Condition> conditions;
    std::vector<Transition> transitions;
    std::vector<State> states;
    std::vector<Layer> layers;
    std::vector<const AnimationClip*> clips;
    std::vector<const ClipBinding*> bindings;
    const Skeleton* boundSkeleton = nullptr;
    std::uint32_t boundGeneration = 0;
    // Per state: the parameter values its clip weights were last computed for (compared to the bit).
    struct TreeInputs
    {
        bool known = false;
        float x = 0.0F;
        float y = 0.0F;
    };
    mutable std::vector<TreeInputs> treeInputs;
    mutable std::vector<float> treeWeights; // per clip, as `clips`
    PoseAccumulator accumulator;
    Pose layerPose;
};

} // namespace Engine
