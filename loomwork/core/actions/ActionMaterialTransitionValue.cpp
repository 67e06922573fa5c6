#include "loomwork/core/actions/ActionMaterialTransitionValue.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "loomwork/core/actions/EasedProgress.h"

namespace Loomwork::Core
{

namespace
{

// One renderer on its way: the value it showed when the action started.
struct Change
{
    Engine::Ref<Engine::MeshRenderer> renderer;
    float fromNumber = 0.0f;
    Engine::Color fromColor;
};

struct Goal
{
    std::string name;
    bool isColor = false;
    float number = 0.0f;
    Engine::Color color;
};

// Places every renderer still there at fraction t of the way; at t = 1 exactly on the goal. Whether
// any renderer is left.
bool Place(const std::vector<Change>& changes, const Goal& goal, float t)
{
    bool any = false;
    for (const Change& change : changes)
    {
        Engine::MeshRenderer* renderer = change.renderer.Get();
        if (renderer == nullptr)
            continue;
        any = true;
        if (goal.isColor)
            renderer->SetMaterialColor(
                goal.name, t >= 1.0f ? goal.color : Engine::Color::Lerp(change.fromColor, goal.color, t));
        else
            renderer->SetMaterialFloat(goal.name,
                                       t >= 1.0f ? goal.number
                                                 : change.fromNumber + (goal.number - change.fromNumber) * t);
    }
    return any;
}

Goal ReadGoal(const ActionMaterialTransitionValue& action, Engine::GameObject* invoker)
{
    Goal goal;
    goal.name = action.propertyName;
    goal.isColor = action.propertyValueType == ActionMaterialTransitionValue::PropertyValueType::Color;
    if (goal.isColor)
        goal.color = action.color.GetValue(invoker);
    else
        goal.number = action.number.GetValue(invoker);
    return goal;
}

// The renderers to change, each with the value it shows now. Renderers whose material lacks the
// property are skipped; when all lack it, one warning.
std::vector<Change> Gather(const ActionMaterialTransitionValue& action, const Goal& goal,
                           Engine::GameObject* invoker)
{
    std::vector<Change> changes;
    Engine::GameObject* object = action.targetObject.GetGameObject(invoker);
    if (object == nullptr)
        return changes;
    std::vector<Engine::MeshRenderer*> renderers;
    if (action.applyToChildObjects)
        renderers = object->GetComponentsInChildren<Engine::MeshRenderer>();
    else if (auto* own = object->GetComponent<Engine::MeshRenderer>())
        renderers.push_back(own);
    for (Engine::MeshRenderer* renderer : renderers)
    {
        Change change;
        change.renderer = Engine::Ref<Engine::MeshRenderer>(renderer);
        if (goal.isColor)
        {
            const std::optional<Engine::Color> now = renderer->GetMaterialColor(goal.name);
            if (!now)
                continue;
            change.fromColor = *now;
        }
        else
        {
            const std::optional<float> now = renderer->GetMaterialFloat(goal.name);
            if (!now)
                continue;
            change.fromNumber = *now;
        }
        changes.push_back(change);
    }
    if (!renderers.empty() && changes.empty())
        Engine::Log::Warning(fmt::format("Material transition: the material of '{}' has no {} property '{}'; "
                                         "nothing changes",
                                         object->GetName(), goal.isColor ? "colour" : "float", goal.name),
                             &action);
    return changes;
}

} // namespace

bool ActionMaterialTransitionValue::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const Goal goal = ReadGoal(*this, invoker.Get());
    const std::vector<Change> changes = Gather(*this, goal, invoker.Get());
    // Nothing to change goes on at once. `> 0` is false for NaN too: a bad duration finishes at
    // once instead of dividing by it.
    if (!changes.empty() && duration.GetValue(invoker.Get()) > 0.0f)
        return false;
    Place(changes, goal, 1.0f);
    return true;
}

Engine::Routine ActionMaterialTransitionValue::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // Read again in the frame InstantExecute found them in: the same renderers, values and goal.
    const float seconds = duration.GetValue(invoker.Get());
    const Goal goal = ReadGoal(*this, invoker.Get());
    auto changes = std::make_shared<const std::vector<Change>>(Gather(*this, goal, invoker.Get()));
    if (!changes->empty())
    {
        Engine::Routine frames =
            EasedProgress{seconds}.Run([changes, goal](float t) { return Place(*changes, goal, t); });
        co_yield std::move(frames);
        Place(*changes, goal, 1.0f);
    }
    co_yield 0;
}

void ActionMaterialTransitionValue::Reflect(Engine::TypeBuilder<ActionMaterialTransitionValue>& type)
{
    type.Name("Loomwork.Core.ActionMaterialTransitionValue")
        .Base<IAction>()
        .Field("targetObject", &ActionMaterialTransitionValue::targetObject)
        .Field("applyToChildObjects", &ActionMaterialTransitionValue::applyToChildObjects)
        .Field("duration", &ActionMaterialTransitionValue::duration)
        .Field("propertyName", &ActionMaterialTransitionValue::propertyName)
        .Field("propertyValueType", &ActionMaterialTransitionValue::propertyValueType)
        .Choices({"float", "color"})
        .Field("number", &ActionMaterialTransitionValue::number)
        .Field("color", &ActionMaterialTransitionValue::color);
}

} // namespace Loomwork::Core
