/*
 * Checks the content of an animator controller and collects every problem it finds as a path and a
 * reason, instead of stopping at the first. The walk goes from parameters to layers, then down
 * through states, blend trees, transitions and conditions, and each level extends the path handed
 * to it. State names are looked up within their own layer, parameter names across the whole
 * controller. Problems are only appended, so entries already in the caller's list stay.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

const char* TypeName(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    // Reached when the type holds a number that matches no enumerator, which CheckParameters
    // reports separately.
    return "unknown";
}

// Made for a single run. It keeps references to the controller and the problem list, so both must
// outlive it. A path reads like /layers/0/states/2/transitions/1/conditions/0/parameter, with
// indices counted from 0.
class ControllerChecker
{
public:
    ControllerChecker(const AnimatorController& controller, std::vector<ReadError>& problems)
        : controller(controller), problems(problems)
    {
    }

    void Run()
    {
        CheckParameters();
        // Reported here because the loop below has nothing to visit when there are no layers.
        if (controller.layers.empty())
            problems.push_back({"/layers", "a controller needs at least one layer"});
        for (std::size_t i = 0; i < controller.layers.size(); ++i)
            CheckLayer(controller.layers[i], "/layers/" + std::to_string(i));
    }

private:
    void Problem(std::string path, std::string reason)
    {
        problems.push_back({std::move(path), std::move(reason)});
    }

    void CheckParameters()
    {
        for (std::size_t i = 0; i < controller.parameters.size(); ++i)
        {
            const AnimatorParameter& parameter = controller.parameters[i];
            const std::string at = "/parameters/" + std::to_string(i);
            if (parameter.name.empty())
                Problem(at + "/name", "a parameter needs a name");
            // An enum can hold a number that has no enumerator, so the value is compared as an
            // integer.
            if (static_cast<int>(parameter.type) > static_cast<int>(AnimatorParameterType::Trigger))
                Problem(at + "/type", "must be 0 (float), 1 (int), 2 (bool) or 3 (trigger)");
            // Only earlier entries are compared, so the later copy gets the blame: names A, B, A
            // give one problem, at /parameters/2/name. The break keeps a third copy from being
            // reported twice. Empty names are left out because they already have their own
            // problem.
            for (std::size_t j = 0; j < i; ++j)
            {
                if (controller.parameters[j].name == parameter.name && !parameter.name.empty())
                {
                    Problem(at + "/name", "parameter " + parameter.name + " is declared twice");
                    break;
                }
            }
        }
    }

    // The parameter of that name when its type is one of `allowed` (a problem otherwise).
    void CheckParameterUse(const std::string& name, const std::string& at,
                           std::initializer_list<AnimatorParameterType> allowed)
    {
        // The lookup gives the first parameter of that name, so when a name is declared twice the
        // first declaration's type decides.
        const AnimatorParameter* parameter = controller.FindParameter(name);
        if (parameter == nullptr)
        {
            Problem(at, "no parameter " + name);
            return;
        }
        if (std::find(allowed.begin(), allowed.end(), parameter->type) == allowed.end())
            Problem(at,
                    "parameter " + name + " is a " + TypeName(parameter->type) + ", which does not fit here");
    }

    void CheckLayer(const AnimatorControllerLayer& layer, const std::string& at)
    {
        // The finite test is needed because every comparison with NaN is false, so NaN would slip
        // through both range checks.
        if (!std::isfinite(layer.weight) || layer.weight < 0.0F || layer.weight > 1.0F)
            Problem(at + "/weight", "must be between 0 and 1");
        if (layer.states.empty())
            Problem(at + "/states", "a layer needs at least one state");
        // An empty default state is accepted; only a name that matches no state is a problem.
        if (!layer.defaultState.empty() && FindState(layer, layer.defaultState) == nullptr)
            Problem(at + "/defaultState", "no state " + layer.defaultState + " in this layer");
        for (std::size_t i = 0; i < layer.states.size(); ++i)
        {
            const AnimatorState& state = layer.states[i];
            const std::string stateAt = at + "/states/" + std::to_string(i);
            if (state.name.empty())
                Problem(stateAt + "/name", "a state needs a name");
            // The same backward search as for parameters, but within one layer, so two layers may
            // each have a state of the same name.
            for (std::size_t j = 0; j < i; ++j)
            {
                if (layer.states[j].name == state.name && !state.name.empty())
                {
                    Problem(stateAt + "/name", "state " + state.name + " appears twice in this layer");
                    break;
                }
            }
            CheckState(layer, state, stateAt);
        }
        // These belong to the layer rather than to a state, yet follow the same rules, including a
        // destination in this layer.
        for (std::size_t i = 0; i < layer.anyStateTransitions.size(); ++i)
            CheckTransition(layer, layer.anyStateTransitions[i],
                            at + "/anyStateTransitions/" + std::to_string(i));
    }

    void CheckState(const AnimatorControllerLayer& layer, const AnimatorState& state, const std::string& at)
    {
        if (!std::isfinite(state.speed))
            Problem(at + "/speed", "must be a finite number");
        // The parameter is optional, and an empty name skips the check. An Int parameter is
        // refused here as well, since only Float is allowed.
        if (!state.speedParameter.empty())
            CheckParameterUse(state.speedParameter, at + "/speedParameter", {AnimatorParameterType::Float});
        if (state.UsesBlendTree())
        {
            if (!state.clip.path.empty())
                Problem(at + "/clip", "a state plays a clip or a blend tree, not both");
            CheckBlendTree(state.blendTree, at + "/blendTree");
        }
        for (std::size_t i = 0; i < state.transitions.size(); ++i)
            CheckTransition(layer, state.transitions[i], at + "/transitions/" + std::to_string(i));
    }

    void CheckBlendTree(const BlendTree& tree, const std::string& at)
    {
        if (static_cast<int>(tree.type) > static_cast<int>(BlendTreeType::Freeform2D))
        {
            Problem(at + "/type", "must be 0 (one parameter) or 1 (two parameters)");
            // With an unknown type there is no telling whether parameterY counts or which
            // coordinate tells the children apart, so the rest of the tree is skipped.
            return;
        }
        CheckParameterUse(tree.parameter, at + "/parameter", {AnimatorParameterType::Float});
        if (tree.type == BlendTreeType::Freeform2D)
            CheckParameterUse(tree.parameterY, at + "/parameterY", {AnimatorParameterType::Float});
        for (std::size_t i = 0; i < tree.children.size(); ++i)
        {
            const BlendTreeChild& child = tree.children[i];
            const std::string childAt = at + "/children/" + std::to_string(i);
            if (child.clip.path.empty())
                Problem(childAt + "/clip", "a blend tree child needs a clip");
            for (std::size_t j = 0; j < i; ++j)
            {
                const BlendTreeChild& other = tree.children[j];
                // Children are compared exactly, by threshold with one parameter and by both
                // coordinates with two. Thresholds 0, 0.5, 0.5 give a problem at child 2, as no
                // interval is left between the last two to blend over. Positions (0, 0) and (0, 1)
                // differ in y and pass.
                const bool same =
                    tree.type == BlendTreeType::Simple1D
                        ? other.threshold == child.threshold
                        : other.position.x == child.position.x && other.position.y == child.position.y;
                if (same)
                {
                    Problem(childAt, tree.type == BlendTreeType::Simple1D
                                         ? "two children at the same threshold"
                                         : "two children at the same position");
                    break;
                }
            }
        }
    }

    void CheckTransition(const AnimatorControllerLayer& layer, const AnimatorTransition& transition,
                         const std::string& at)
    {
        if (FindState(layer, transition.destination) == nullptr)
            Problem(at + "/destination", "no state " + transition.destination + " in this layer");
        // With neither of them, nothing would say when the transition starts.
        if (!transition.hasExitTime && transition.conditions.empty())
            Problem(at, "a transition needs a condition or an exit time");
        if (!std::isfinite(transition.duration) || transition.duration < 0.0F)
            Problem(at + "/duration", "must be a finite number of seconds, 0 or more");
        // There is no upper limit here, unlike for the offset: an exit time of 2.5 passes, while
        // an offset of 1.5 is reported.
        if (!std::isfinite(transition.exitTime) || transition.exitTime < 0.0F)
            Problem(at + "/exitTime", "must be a finite normalized time, 0 or more");
        if (!std::isfinite(transition.offset) || transition.offset < 0.0F || transition.offset > 1.0F)
            Problem(at + "/offset", "must be between 0 and 1");
        for (std::size_t i = 0; i < transition.conditions.size(); ++i)
        {
            const AnimatorCondition& condition = transition.conditions[i];
            const std::string conditionAt = at + "/conditions/" + std::to_string(i);
            // The mode decides which parameter types fit. A trigger works with If but not with
            // IfNot, a float can be compared as greater or less but not for equality, and Equals
            // and NotEqual take integers only. Numbers outside the enum end up in the default
            // case.
            switch (condition.mode)
            {
            case ConditionMode::If:
                CheckParameterUse(condition.parameter, conditionAt + "/parameter",
                                  {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
                break;
            case ConditionMode::IfNot:
                CheckParameterUse(condition.parameter, conditionAt + "/parameter",
                                  {AnimatorParameterType::Bool});
                break;
            case ConditionMode::Greater:
            case ConditionMode::Less:
                CheckParameterUse(condition.parameter, conditionAt + "/parameter",
                                  {AnimatorParameterType::Float, AnimatorParameterType::Int});
                break;
            case ConditionMode::Equals:
            case ConditionMode::NotEqual:
                CheckParameterUse(condition.parameter, conditionAt + "/parameter",
                                  {AnimatorParameterType::Int});
                break;
            default:
                Problem(conditionAt + "/mode",
                        "must be 0 (if), 1 (if not), 2 (greater), 3 (less), 4 (equals) or "
                        "5 (not equal)");
            }
            // Tested for every mode, so a NaN threshold is reported even on If and IfNot, which
            // take no numeric parameter.
            if (!std::isfinite(condition.threshold))
                Problem(conditionAt + "/threshold", "must be a finite number");
        }
    }

    // Names must match exactly, including case, and the first match wins. The result points into
    // the layer's own vector.
    static const AnimatorState* FindState(const AnimatorControllerLayer& layer, const std::string& name)
    {
        for (const AnimatorState& state : layer.states)
        {
            if (state.name == name)
                return &state;
        }
        return nullptr;
    }

    const AnimatorController& controller;
    std::vector<ReadError>& problems;
};

} // namespace

// Searches in declaration order and returns the first match, or nullptr. The pointer leads into
// the parameters vector, so adding or removing parameters can invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const
{
    for (const AnimatorParameter& parameter : parameters)
    {
        if (parameter.name == name)
            return &parameter;
    }
    return nullptr;
}

void AnimatorController::CheckContent(std::vector<ReadError>& problems) const
{
    ControllerChecker(*this, problems).Run();
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& type)
{
    // The checker's paths begin with these field names, /parameters and /layers, so renaming a
    // field means changing the paths too.
    type.Name("Engine.AnimatorController")
        .Base<RuntimeAnimatorController>()
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
}

} // namespace Engine
