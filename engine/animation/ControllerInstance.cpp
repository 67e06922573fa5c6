/*
 * Runs a playing copy of a controller. The constructor flattens layers, states, clips, transitions
 * and conditions into flat arrays linked by index and count, and the other methods work on those.
 * Each frame, Advance moves the playing states, carries fades forward and then looks for new
 * transitions; Evaluate reads the times and weights it left, samples the clips through bindings to
 * the skeleton and lays the layers over the fill pose from the first up. In a layer, `playing`
 * runs from oldest to newest, and the last entry is the current state for queries, SetTime and
 * transitions. A playing state's index counts from its layer's first state, so lookups in `states`
 * add `firstState`.
 */
#include "engine/animation/ControllerInstance.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/animation/AnimationHash.h"
#include "engine/animation/Skeleton.h"
#include "engine/math/SameBits.h"

namespace Engine
{

namespace
{

// The name getters return a reference, so the answer for "no such layer or state" has to be an
// object that outlives the call.
const std::string EMPTY_NAME;

// A motion without length (no clip, or a clip of one pose) counts as a second long, so its
// normalized time still moves and exit times are reached.
constexpr float EMPTY_MOTION_LENGTH = 1.0F;

} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const
{
    return AnimationHash(name) == nameHash;
}

// With no controller the instance stays without parameters or layers, and the queries then give
// their defaults.
ControllerInstance::ControllerInstance(const RuntimeAnimatorController& runtime)
    : source(Ref<RuntimeAnimatorController>(const_cast<RuntimeAnimatorController*>(&runtime))),
      controller(runtime.GetController())
{
    if (controller == nullptr)
        return;
    // Parameters go first: states and conditions store indexes into this list, and
    // ResolveParameter gives -1 for a name that is not in it yet. The list does not grow after the
    // constructor, which is what keeps pointers from FindFloat valid.
    for (const AnimatorParameter& declared : controller->parameters)
    {
        Parameter parameter;
        parameter.hash = AnimationHash(declared.name);
        parameter.type = declared.type;
        parameter.floatValue = declared.defaultFloat;
        parameter.intValue = declared.defaultInt;
        // A trigger shares `boolValue` with bools but starts unset, whatever default it was
        // declared with.
        parameter.boolValue = declared.type == AnimatorParameterType::Bool && declared.defaultBool;
        parameters.push_back(parameter);
    }
    // States first, so transitions can name any state of their layer.
    for (const AnimatorControllerLayer& declared : controller->layers)
    {
        Layer layer;
        // Layers and states point into the controller's own lists instead of copying them, so
        // those lists must not be reallocated while this instance uses them.
        layer.source = &declared;
        layer.weight = declared.weight;
        layer.firstState = states.size();
        layer.stateCount = declared.states.size();
        for (const AnimatorState& declaredState : declared.states)
        {
            State state;
            state.source = &declaredState;
            state.nameHash = AnimationHash(declaredState.name);
            state.firstClip = clips.size();
            state.speedParameter = ResolveParameter(declaredState.speedParameter);
            if (declaredState.UsesBlendTree())
            {
                state.blendTree = true;
                state.parameterX = ResolveParameter(declaredState.blendTree.parameter);
                state.parameterY = ResolveParameter(declaredState.blendTree.parameterY);
                // A child whose clip is null still takes a slot. ComputeWeights writes one weight
                // per child, so clip i of the state must stay child i of the tree.
                for (const BlendTreeChild& child : declaredState.blendTree.children)
                    clips.push_back(runtime.ResolveClip(child.clip.Get()));
            }
            else if (const AnimationClip* clip = runtime.ResolveClip(declaredState.clip.Get()))
            {
                // Unlike in a tree, a missing clip takes no slot here: the state ends up with a
                // `clipCount` of 0 and plays nothing.
                clips.push_back(clip);
            }
            state.clipCount = clips.size() - state.firstClip;
            states.push_back(state);
        }
        layers.push_back(std::move(layer));
    }
    // Transitions are appended state by state and then for "any state", so each state and each
    // layer can describe its own as one contiguous range.
    for (Layer& layer : layers)
    {
        for (std::size_t i = 0; i < layer.stateCount; ++i)
        {
            State& state = states[layer.firstState + i];
            state.firstTransition = transitions.size();
            state.transitionCount = CompileTransitions(state.source->transitions, layer);
        }
        layer.firstAny = transitions.size();
        layer.anyCount = CompileTransitions(layer.source->anyStateTransitions, layer);
        if (layer.stateCount > 0)
        {
            // An unknown default state falls back to the layer's first state, so a layer that has
            // states starts with one playing.
            std::int32_t initial = FindStateIndex(layer, layer.source->defaultState);
            layer.playing[0] = Playing{};
            layer.playing[0].state = initial >= 0 ? initial : 0;
            layer.playingCount = 1;
        }
    }
    // These run parallel to `states` and `clips` and keep their size from here on; MotionWeights
    // hands out pointers into `treeWeights`. The null bindings are filled by the first
    // EnsureBindings, as no skeleton is bound yet.
    treeInputs.resize(states.size());
    treeWeights.assign(clips.size(), 0.0F);
    bindings.assign(clips.size(), nullptr);
}

// Appends in declared order, which is also the priority order in TryTransitions. An unknown
// destination or parameter is kept as -1 rather than dropped, so the returned count matches the
// range appended; such a transition is not taken.
std::size_t ControllerInstance::CompileTransitions(const std::vector<AnimatorTransition>& declared,
                                                   const Layer& layer)
{
    for (const AnimatorTransition& source : declared)
    {
        Transition transition;
        transition.destination = FindStateIndex(layer, source.destination);
        transition.firstCondition = conditions.size();
        for (const AnimatorCondition& condition : source.conditions)
            conditions.push_back(
                {ResolveParameter(condition.parameter), condition.mode, condition.threshold});
        transition.conditionCount = source.conditions.size();
        transition.hasExitTime = source.hasExitTime;
        transition.exitTime = source.exitTime;
        // A negative duration becomes 0, which StartTransition treats as a cut.
        transition.duration = std::max(source.duration, 0.0F);
        transition.offset = source.offset;
        transitions.push_back(transition);
    }
    return declared.size();
}

// The index counts within the layer, not within `states`. With duplicate names the first one is
// found.
std::int32_t ControllerInstance::FindStateIndex(const Layer& layer, std::string_view name) const
{
    for (std::size_t i = 0; i < layer.stateCount; ++i)
    {
        if (layer.source->states[i].name == name)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

// If two parameters share a hash, the first declared is found and the later one cannot be reached.
std::int32_t ControllerInstance::FindParameter(std::int32_t hash) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        if (parameters[i].hash == hash)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t ControllerInstance::ResolveParameter(const std::string& name) const
{
    return name.empty() ? -1 : FindParameter(AnimationHash(name));
}

// ---- parameters

ControllerInstance::Parameter* ControllerInstance::Typed(std::int32_t hash, AnimatorParameterType type)
{
    // The setters and getters below go through this check, so a hash of another type acts like an
    // unknown one: setters return false, and the value getters give zero or false.
    const std::int32_t index = FindParameter(hash);
    if (index < 0 || parameters[static_cast<std::size_t>(index)].type != type)
        return nullptr;
    return &parameters[static_cast<std::size_t>(index)];
}

const ControllerInstance::Parameter* ControllerInstance::Typed(std::int32_t hash,
                                                               AnimatorParameterType type) const
{
    return const_cast<ControllerInstance*>(this)->Typed(hash, type);
}

// Stores the value as given, even when it is not finite; StateSpeed deals with that case for
// speeds.
bool ControllerInstance::SetFloat(std::int32_t hash, float value)
{
    Parameter* parameter = Typed(hash, AnimatorParameterType::Float);
    if (parameter != nullptr)
        parameter->floatValue = value;
    return parameter != nullptr;
}

bool ControllerInstance::SetInteger(std::int32_t hash, std::int32_t value)
{
    Parameter* parameter = Typed(hash, AnimatorParameterType::Int);
    if (parameter != nullptr)
        parameter->intValue = value;
    return parameter != nullptr;
}

bool ControllerInstance::SetBool(std::int32_t hash, bool value)
{
    Parameter* parameter = Typed(hash, AnimatorParameterType::Bool);
    if (parameter != nullptr)
        parameter->boolValue = value;
    return parameter != nullptr;
}

// The trigger stays set over any number of frames until ResetTrigger or until a transition with a
// condition on it starts. Layers are advanced in order and share the parameters, so the first
// layer to use it clears it for those after.
bool ControllerInstance::SetTrigger(std::int32_t hash)
{
    Parameter* parameter = Typed(hash, AnimatorParameterType::Trigger);
    if (parameter != nullptr)
        parameter->boolValue = true;
    return parameter != nullptr;
}

bool ControllerInstance::ResetTrigger(std::int32_t hash)
{
    Parameter* parameter = Typed(hash, AnimatorParameterType::Trigger);
    if (parameter != nullptr)
        parameter->boolValue = false;
    return parameter != nullptr;
}

float* ControllerInstance::FindFloat(std::int32_t hash)
{
    Parameter* parameter = Typed(hash, AnimatorParameterType::Float);
    return parameter != nullptr ? &parameter->floatValue : nullptr;
}

float ControllerInstance::GetFloat(std::int32_t hash) const
{
    const Parameter* parameter = Typed(hash, AnimatorParameterType::Float);
    return parameter != nullptr ? parameter->floatValue : 0.0F;
}

std::int32_t ControllerInstance::GetInteger(std::int32_t hash) const
{
    const Parameter* parameter = Typed(hash, AnimatorParameterType::Int);
    return parameter != nullptr ? parameter->intValue : 0;
}

bool ControllerInstance::GetBool(std::int32_t hash) const
{
    const Parameter* parameter = Typed(hash, AnimatorParameterType::Bool);
    if (parameter == nullptr)
        parameter = Typed(hash, AnimatorParameterType::Trigger);
    return parameter != nullptr && parameter->boolValue;
}

// ---- layers and states

std::int32_t ControllerInstance::FindLayer(std::string_view name) const
{
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        if (layers[i].source->name == name)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

const std::string& ControllerInstance::GetLayerName(std::size_t layer) const
{
    return layer < layers.size() ? layers[layer].source->name : EMPTY_NAME;
}

float ControllerInstance::GetLayerWeight(std::size_t layer) const
{
    if (layer >= layers.size())
        return 0.0F;
    // The first layer is the base and counts in full, whatever weight was declared or set for it.
    return layer == 0 ? 1.0F : layers[layer].weight;
}

void ControllerInstance::SetLayerWeight(std::size_t layer, float weight)
{
    // The finite check comes first because clamp would let NaN through; a refused value leaves the
    // old weight in place.
    if (layer < layers.size() && std::isfinite(weight))
        layers[layer].weight = std::clamp(weight, 0.0F, 1.0F);
}

bool ControllerInstance::IsIKPassLayer(std::size_t layer) const
{
    return layer < layers.size() && layers[layer].source->ikPass;
}

AnimatorStateInfo ControllerInstance::GetCurrentStateInfo(std::size_t layer) const
{
    AnimatorStateInfo info;
    if (layer >= layers.size() || layers[layer].playingCount == 0)
        return info;
    const Layer& runtime = layers[layer];
    // During a transition this is the state being entered, not the one fading out.
    const Playing& current = runtime.playing[runtime.playingCount - 1];
    // For example, with `firstState` 5 a playing state of 2 is `states[7]`.
    const State& state = states[runtime.firstState + static_cast<std::size_t>(current.state)];
    info.nameHash = state.nameHash;
    info.normalizedTime = current.normalized;
    info.length = StateLength(state);
    info.speed = StateSpeed(state);
    info.loop = StateLoops(state);
    return info;
}

const std::string& ControllerInstance::GetCurrentStateName(std::size_t layer) const
{
    if (layer >= layers.size() || layers[layer].playingCount == 0)
        return EMPTY_NAME;
    const Layer& runtime = layers[layer];
    return runtime.source->states[static_cast<std::size_t>(runtime.playing[runtime.playingCount - 1].state)]
        .name;
}

bool ControllerInstance::IsInTransition(std::size_t layer) const
{
    return layer < layers.size() && layers[layer].transitioning;
}

float ControllerInstance::GetTransitionProgress(std::size_t layer) const
{
    if (!IsInTransition(layer))
        return 0.0F;
    const Layer& runtime = layers[layer];
    return runtime.duration > 0.0F ? std::min(runtime.elapsed / runtime.duration, 1.0F) : 1.0F;
}

bool ControllerInstance::Play(std::string_view stateName, std::size_t layer, double normalizedTime)
{
    if (layer >= layers.size())
        return false;
    Layer& runtime = layers[layer];
    const std::int32_t index = FindStateIndex(runtime, stateName);
    if (index < 0)
        return false;
    // The previous time equals the new one, so the jump itself covers no span of the motion.
    // Putting the state in slot 0 with a count of 1 drops all fading states along with any
    // transition under way.
    runtime.playing[0] = Playing{index, normalizedTime, normalizedTime, 1.0F, 1.0F, true};
    runtime.playingCount = 1;
    runtime.transitioning = false;
    return true;
}

double ControllerInstance::GetTime() const
{
    if (layers.empty() || layers[0].playingCount == 0)
        return 0.0;
    const Layer& base = layers[0];
    const Playing& current = base.playing[base.playingCount - 1];
    // Normalized time is not wrapped, so a looping state keeps counting: 1.5 in a motion of 2
    // seconds gives 3 seconds.
    return current.normalized *
           StateLength(states[base.firstState + static_cast<std::size_t>(current.state)]);
}

void ControllerInstance::SetTime(double seconds)
{
    for (Layer& layer : layers)
    {
        if (layer.playingCount == 0)
            continue;
        Playing& current = layer.playing[layer.playingCount - 1];
        const float length = StateLength(states[layer.firstState + static_cast<std::size_t>(current.state)]);
        // Each layer divides by its own motion's length: 3 seconds is 1.5 in a motion of 2 seconds
        // and 0.75 in one of 4. StateLength does not return 0, so the division needs no check.
        // States fading out keep their times.
        current.normalized = seconds / length;
        // Without this, an Evaluate before the next Advance would collect events over the whole
        // jump.
        current.previous = current.normalized;
    }
}

// ---- motion

const float* ControllerInstance::MotionWeights(const State& state) const
{
    // The state passed in must be an element of `states`, not a copy, because its position there
    // selects its cached inputs. A parameter that was not resolved reads as 0.
    auto value = [this](std::int32_t index)
    { return index >= 0 ? parameters[static_cast<std::size_t>(index)].floatValue : 0.0F; };
    const float x = value(state.parameterX);
    const float y = value(state.parameterY);
    float* weights = treeWeights.data() + state.firstClip;
    // The weights depend on the two values alone (the tree's children are fixed once playing).
    TreeInputs& inputs = treeInputs[static_cast<std::size_t>(&state - states.data())];
    // Comparing bits instead of values lets a NaN match itself; with `!=` it would force a new
    // computation on every call.
    if (!inputs.known || !SameBits(inputs.x, x) || !SameBits(inputs.y, y))
    {
        state.source->blendTree.ComputeWeights(x, y, weights);
        inputs = {true, x, y};
    }
    return weights;
}

float ControllerInstance::StateLength(const State& state) const
{
    // The result is above 0 for every path through this method, which Advance and SetTime rely on
    // when they divide by it.
    if (state.clipCount == 0)
        return EMPTY_MOTION_LENGTH;
    float length = 0.0F;
    if (!state.blendTree)
    {
        length = clips[state.firstClip] != nullptr ? clips[state.firstClip]->GetLength() : 0.0F;
    }
    else
    {
        // The tree's weights sum to 1, so the weighted sum is the mean length: 0.25 of a 1 second
        // clip and 0.75 of a 2 second clip give 1.75 seconds. A null clip adds nothing but keeps
        // its weight, which shortens the result.
        const float* weights = MotionWeights(state);
        for (std::size_t i = 0; i < state.clipCount; ++i)
        {
            const AnimationClip* clip = clips[state.firstClip + i];
            if (clip != nullptr)
                length += weights[i] * clip->GetLength();
        }
    }
    // Written so that a NaN length also falls back, since it fails the comparison.
    return length > 0.0F ? length : EMPTY_MOTION_LENGTH;
}

float ControllerInstance::StateSpeed(const State& state) const
{
    float speed = state.source->speed;
    if (state.speedParameter >= 0)
        speed *= parameters[static_cast<std::size_t>(state.speedParameter)].floatValue;
    // A negative speed is kept and plays the state backwards. A non-finite one would stick in the
    // normalized time it is added to, so it stops the motion instead.
    return std::isfinite(speed) ? speed : 0.0F;
}

bool ControllerInstance::StateLoops(const State& state) const
{
    // For a blend tree the first child alone decides.
    return state.clipCount > 0 && clips[state.firstClip] != nullptr && clips[state.firstClip]->loop;
}

// ---- transitions

bool ControllerInstance::ConditionsHold(const Transition& transition) const
{
    // All conditions must hold, so a transition without conditions passes here and depends on its
    // exit time alone.
    for (std::size_t i = 0; i < transition.conditionCount; ++i)
    {
        const Condition& condition = conditions[transition.firstCondition + i];
        // A condition on an unknown parameter fails, even in the IfNot and NotEqual modes.
        if (condition.parameter < 0)
            return false;
        const Parameter& parameter = parameters[static_cast<std::size_t>(condition.parameter)];
        const float number = parameter.type == AnimatorParameterType::Int
                                 ? static_cast<float>(parameter.intValue)
                                 : parameter.floatValue;
        bool holds = false;
        switch (condition.mode)
        {
        case ConditionMode::If:
            holds = parameter.boolValue;
            break;
        case ConditionMode::IfNot:
            holds = !parameter.boolValue;
            break;
        case ConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case ConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case ConditionMode::Equals:
            // The threshold is cut to a whole number towards zero, so 2.7 compares as 2.
            holds = parameter.intValue == static_cast<std::int32_t>(condition.threshold);
            break;
        case ConditionMode::NotEqual:
            holds = parameter.intValue != static_cast<std::int32_t>(condition.threshold);
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Here `playing.state` must index `states` directly; TryTransitions passes a copy adjusted for
// that.
bool ControllerInstance::ExitTimeReached(const Transition& transition, const Playing& playing) const
{
    if (!transition.hasExitTime)
        return true;
    const State& state = states[static_cast<std::size_t>(playing.state)];
    if (StateLoops(state) && transition.exitTime < 1.0F)
    {
        // Every cycle passes the exit time once.
        if (playing.normalized <= playing.previous)
            return false;
        // Shifting by the exit time makes each crossing a step to the next whole number. With exit
        // time 0.75, going from 1.7 to 1.8 compares floor(0.95) = 0 with floor(1.05) = 1 and is
        // reached; going on from 1.8 to 1.9 gives 1 and 1 and is not.
        return std::floor(playing.previous - transition.exitTime) <
               std::floor(playing.normalized - transition.exitTime);
    }
    // Without looping, or with an exit time of 1 or more, this counts total cycles and stays true
    // once passed: 2.5 on a looping state means after two and a half cycles.
    return playing.normalized >= transition.exitTime;
}

// Clears the triggers among the transition's conditions; bools and numbers keep their values.
void ControllerInstance::ConsumeTriggers(const Transition& transition)
{
    for (std::size_t i = 0; i < transition.conditionCount; ++i)
    {
        const Condition& condition = conditions[transition.firstCondition + i];
        if (condition.parameter < 0)
            continue;
        Parameter& parameter = parameters[static_cast<std::size_t>(condition.parameter)];
        if (parameter.type == AnimatorParameterType::Trigger)
            parameter.boolValue = false;
    }
}

bool ControllerInstance::TryTransitions(Layer& layer, std::size_t first, std::size_t count, bool anyState)
{
    const Playing& current = layer.playing[layer.playingCount - 1];
    Playing inLayer = current;
    // ExitTimeReached looks in `states`, so the copy carries the index across all layers, while
    // `current` keeps the one within the layer that destinations are compared with.
    inLayer.state = static_cast<std::int32_t>(layer.firstState) + current.state;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Transition& transition = transitions[first + i];
        if (transition.destination < 0)
            continue;
        // From any state: never into the state already being played.
        if (anyState && transition.destination == current.state)
            continue;
        // Both checks come before any trigger is consumed, so a trigger waits set until the exit
        // time arrives. On a looping state with an exit time below 1, the conditions must hold in
        // the very Advance that crosses it.
        if (!ConditionsHold(transition) || !ExitTimeReached(transition, inLayer))
            continue;
        ConsumeTriggers(transition);
        StartTransition(layer, transition);
        return true;
    }
    return false;
}

void ControllerInstance::StartTransition(Layer& layer, const Transition& transition)
{
    // The entering state needs a free slot, so a full list loses its oldest entry. Weights 0.1,
    // 0.2, 0.3 and 0.4 become 0.2, 0.3 and 0.4, and dividing by their sum of 0.9 gives about 0.22,
    // 0.33 and 0.44.
    if (layer.playingCount == MAX_PLAYING_STATES)
    {
        // The oldest fading state has the least weight left; its share goes to the others, so
        // the blend still sums to a whole pose.
        std::move(layer.playing.begin() + 1,
                  layer.playing.begin() + static_cast<std::ptrdiff_t>(layer.playingCount),
                  layer.playing.begin());
        --layer.playingCount;
        float left = 0.0F;
        for (std::size_t i = 0; i < layer.playingCount; ++i)
            left += layer.playing[i].weight;
        for (std::size_t i = 0; i < layer.playingCount && left > 0.0F; ++i)
            layer.playing[i].weight /= left;
    }
    // Advance scales these fixed starting weights by the progress; scaling the current weights
    // frame after frame would compound and fade too fast.
    for (std::size_t i = 0; i < layer.playingCount; ++i)
        layer.playing[i].startWeight = layer.playing[i].weight;
    Playing entering;
    entering.state = transition.destination;
    // Both times start at the offset, so skipping to it covers no span of the motion.
    entering.normalized = transition.offset;
    entering.previous = transition.offset;
    entering.weight = 0.0F;
    entering.fresh = true;
    layer.playing[layer.playingCount++] = entering;
    layer.transitioning = true;
    layer.elapsed = 0.0F;
    layer.duration = transition.duration;
    // Without a duration the new state replaces the whole blend at once, and the layer does not
    // count as being in a transition.
    if (layer.duration <= 0.0F)
    {
        layer.playing[0] = layer.playing[layer.playingCount - 1];
        layer.playing[0].weight = 1.0F;
        layer.playingCount = 1;
        layer.transitioning = false;
    }
}

void ControllerInstance::Advance(float deltaTime)
{
    if (controller == nullptr || !source)
        return;
    for (Layer& layer : layers)
    {
        if (layer.playingCount == 0)
            continue;
        // States fading out keep moving too, each at its own speed and length. At speed 1, half a
        // second in a 2 second motion adds 0.25. A tree's length follows its parameters, so
        // changing them alters the pace but not the normalized position.
        for (std::size_t i = 0; i < layer.playingCount; ++i)
        {
            Playing& playing = layer.playing[i];
            const State& state = states[layer.firstState + static_cast<std::size_t>(playing.state)];
            playing.previous = playing.normalized;
            playing.normalized += static_cast<double>(deltaTime) * StateSpeed(state) / StateLength(state);
        }
        if (layer.transitioning)
        {
            layer.elapsed += deltaTime;
            const float progress =
                layer.duration > 0.0F ? std::min(layer.elapsed / layer.duration, 1.0F) : 1.0F;
            // The starting weights sum to 1, so old and new together still do: 0.7 and 0.3 at
            // progress 0.25 become 0.525 and 0.225, and the new state gets 0.25.
            const std::size_t last = layer.playingCount - 1;
            for (std::size_t i = 0; i < last; ++i)
                layer.playing[i].weight = layer.playing[i].startWeight * (1.0F - progress);
            layer.playing[last].weight = progress;
            if (progress >= 1.0F)
            {
                // The finished state moves to slot 0 before the count drops to 1, as the slots
                // after the count are treated as unused.
                layer.playing[0] = layer.playing[last];
                layer.playing[0].weight = 1.0F;
                layer.playingCount = 1;
                layer.transitioning = false;
            }
        }
        // Read after a finished fade has been folded up, so the transitions tried are those of the
        // state now current.
        const State& current =
            states[layer.firstState + static_cast<std::size_t>(layer.playing[layer.playingCount - 1].state)];
        // Transitions from any state win over the state's own, and at most one starts per layer in
        // a call. The state entered starts moving only with the next Advance.
        if (!TryTransitions(layer, layer.firstAny, layer.anyCount, true))
            TryTransitions(layer, current.firstTransition, current.transitionCount, false);
    }
}

// ---- evaluation

void ControllerInstance::EnsureBindings(Skeleton& skeleton)
{
    // The bindings come from the skeleton's Bind, so the stored pointers are followed only when
    // both the skeleton and its generation match. Even then a clip may be gone, which also calls
    // for binding again.
    if (boundSkeleton == &skeleton && boundGeneration == skeleton.GetGeneration())
    {
        bool alive = true;
        for (const ClipBinding* binding : bindings)
            alive = alive && (binding == nullptr || binding->alive);
        if (alive)
            return;
    }
    for (std::size_t i = 0; i < clips.size(); ++i)
        bindings[i] = clips[i] != nullptr ? &skeleton.Bind(*clips[i]) : nullptr;
    boundSkeleton = &skeleton;
    boundGeneration = skeleton.GetGeneration();
}

bool ControllerInstance::EvaluatesToNothing(const Skeleton& skeleton) const
{
    if (controller == nullptr || !source)
        return true;
    // As EnsureBindings finds nothing to do.
    if (boundSkeleton != &skeleton || boundGeneration != skeleton.GetGeneration())
        return false;
    // A clip without a binding yields neither pose nor event, so null entries are passed over.
    for (const ClipBinding* binding : bindings)
    {
        if (binding != nullptr &&
            (!binding->alive || (binding->clip != nullptr && !binding->clip->events.empty())))
            return false;
    }
    return true;
}

// Reads `bindings`, so EnsureBindings must have run for the skeleton in use.
bool ControllerInstance::HasClipEvents(const State& state) const
{
    for (std::size_t c = 0; c < state.clipCount; ++c)
    {
        const ClipBinding* binding = bindings[state.firstClip + c];
        if (binding != nullptr && binding->clip != nullptr && !binding->clip->events.empty())
            return true;
    }
    return false;
}

const std::vector<float>* ControllerInstance::LayerMask(Layer& layer, const Skeleton& skeleton)
{
    const AvatarMask* mask = layer.source->mask.Get();
    if (mask == nullptr)
        return nullptr;
    // The weights are kept between frames and built again when the skeleton, its generation or the
    // number of bones and shapes differs from what they were built for.
    if (layer.maskSkeleton != &skeleton || layer.maskGeneration != skeleton.GetGeneration() ||
        layer.mask.size() != skeleton.BoneCount() + skeleton.ShapeCount())
    {
        mask->BuildWeights(skeleton, layer.mask);
        layer.maskSkeleton = &skeleton;
        layer.maskGeneration = skeleton.GetGeneration();
    }
    return &layer.mask;
}

void ControllerInstance::Evaluate(Skeleton& skeleton, const Pose& fill, Pose& out, float weight,
                                  FiredEvents* events)
{
    // `out` may be the same object as `fill`. The copy comes before the early return, so without a
    // controller the result is simply the fill.
    if (&out != &fill)
        out = fill;
    if (controller == nullptr || !source)
        return;
    EnsureBindings(skeleton);
    // As many bones and shapes as the fill has: a fill without them samples the curves alone.
    const std::size_t boneCount = fill.bones.size();
    // The curve count comes from the skeleton and not from the fill, so a fill with no bones can
    // still receive curves.
    const std::size_t curveCount = skeleton.CurveCount();
    const std::size_t shapeCount = fill.shapes.size();
    // Adding a clip to an accumulator without bones, curves or shapes changes nothing.
    const bool sampling = boneCount > 0 || curveCount > 0 || shapeCount > 0;
    out.Resize(boneCount, curveCount, shapeCount);
    for (std::size_t layerIndex = 0; layerIndex < layers.size(); ++layerIndex)
    {
        Layer& layer = layers[layerIndex];
        const float layerWeight = GetLayerWeight(layerIndex);
        // The negated comparison also skips a NaN weight. The `fresh` marks are cleared even so;
        // otherwise a state entered while the layer was silent would still count as just started
        // once its weight rises.
        if (!(layerWeight > 0.0F) || layer.playingCount == 0)
        {
            for (std::size_t i = 0; i < layer.playingCount; ++i)
                layer.playing[i].fresh = false;
            continue;
        }
        accumulator.Reset(boneCount, curveCount, shapeCount);
        float total = 0.0F;
        for (std::size_t i = 0; i < layer.playingCount; ++i)
        {
            Playing& playing = layer.playing[i];
            // Read before it is cleared, because CollectClipEvents needs to know whether this is
            // the state's first evaluation.
            const bool fresh = playing.fresh;
            playing.fresh = false;
            const State& state = states[layer.firstState + static_cast<std::size_t>(playing.state)];
            if (!(playing.weight > 0.0F) || state.clipCount == 0)
                continue;
            // States without clips were skipped above, so `total` holds only the share of states
            // that have a motion.
            total += playing.weight;
            // Nothing to sample (a fill without bones, curves or shapes) and no clip event to
            // look for: the clips' weights are not needed.
            if (!sampling && (events == nullptr || !HasClipEvents(state)))
                continue;
            const float single = 1.0F;
            // A plain state has exactly one clip, so a single weight of 1 lets the loop below
            // treat both kinds alike.
            const float* childWeights = state.blendTree ? MotionWeights(state) : &single;
            for (std::size_t c = 0; c < state.clipCount; ++c)
            {
                const ClipBinding* binding = bindings[state.firstClip + c];
                const float clipWeight = playing.weight * childWeights[c];
                if (binding == nullptr || !(clipWeight > 0.0F))
                    continue;
                const AnimationClip& clip = *binding->clip;
                // Each clip turns the shared normalized time into seconds of its own length, which
                // keeps the children in phase: 0.5 is 0.5 seconds in a 1 second clip and 1 second
                // in a 2 second clip.
                if (sampling)
                    accumulator.AddClip(*binding, clip.LocalTime(playing.normalized * clip.GetLength()),
                                        clipWeight);
                // Events carry the layer's and the caller's weight as well. The accumulator does
                // not get them, because the layer's weight is applied to the finished pose below.
                if (events != nullptr)
                    CollectClipEvents(clip, clip.loop, playing.previous, playing.normalized, fresh,
                                      clipWeight * layerWeight * weight, *events);
            }
        }
        if (!(total > 0.0F))
            continue;
        const std::vector<float>* mask = LayerMask(layer, skeleton);
        // The share of states without clips goes to what lies beneath: with 0.6 on a clip, 0.4 on
        // an empty state and full layer weight, the layer covers only 0.6.
        const float blend = layerWeight * std::min(total, 1.0F);
        if (mask == nullptr && blend >= 1.0F)
        {
            // A layer that covers everything can be written straight into `out`, which needs no
            // blending. Otherwise it is finished in `layerPose` first, since `out` still holds the
            // layers below that it must be blended with.
            accumulator.Finish(out, total, out);
            continue;
        }
        accumulator.Finish(out, total, layerPose);
        out.BlendTowards(layerPose, blend, mask);
    }
}

std::string ControllerInstance::Describe() const
{
    std::ostringstream text;
    const RuntimeAnimatorController* runtime = source.Get();
    text << "controller " << (runtime != nullptr ? runtime->GetName() : std::string("(gone)"));
    // A plain controller returns itself from GetController, so a different object means that
    // overrides are in use.
    if (runtime != nullptr && runtime->GetController() != runtime && controller != nullptr)
        text << " (overrides " << controller->GetName() << ")";
    text << '\n';
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        const Layer& layer = layers[i];
        text << "  layer " << i << " " << layer.source->name << " weight " << GetLayerWeight(i);
        if (layer.source->mask)
            text << " mask " << layer.source->mask.path;
        text << '\n';
        // Lists the current state first. Counting down from the count to 1 avoids an unsigned
        // index going below zero.
        for (std::size_t p = layer.playingCount; p > 0; --p)
        {
            const Playing& playing = layer.playing[p - 1];
            text << "    state " << layer.source->states[static_cast<std::size_t>(playing.state)].name
                 << " normalized time " << playing.normalized << " weight " << playing.weight << '\n';
        }
    }
    return text.str();
}

} // namespace Engine
