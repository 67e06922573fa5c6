/*
 * Scans a list once for the live object nearest to or farthest from a reference object and writes
 * the winner to a variable. The list, the reference and the destination are all resolved against
 * the same invoker.
 */
#include "loomwork/variables/actions/ActionListVariableSelect.h"

#include "loomwork/variables/VariablesManager.h"

#include <limits>

#include "engine/scene/Transform.h"

namespace Loomwork::Variables
{

bool ActionListVariableSelect::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* invoker = target.Get();
    ListVariables* list = fromListVariables.GetListVariables(invoker);
    // Covers a missing list as well as an empty one, so `list` can be dereferenced below.
    if (VariablesManager::GetListCount(list) == 0)
        return true;
    const Engine::Transform* reference = to.GetTransform(invoker);
    if (reference == nullptr)
        return true;

    const Engine::Vector3 origin = reference->GetPosition();
    const bool nearest = select == Select::Nearest;
    // The start value loses to any finite distance: 0 beats minus infinity, so an object at the
    // origin itself can still be the farthest.
    float bestDistance =
        nearest ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    Engine::GameObject* best = nullptr;
    for (const Variable& element : list->variables)
    {
        Engine::GameObject* object =
            element.type == DataType::GameObject ? element.varObj.value.Get() : nullptr;
        if (object == nullptr)
            continue;
        const float distance = Engine::Vector3::Distance(origin, object->GetTransform().GetPosition());
        // The strict comparison keeps the first of equals. For distances 4, 2, 2 with Nearest,
        // `best` moves to the second element and stays there, as 2 < 2 is false.
        if (nearest ? distance < bestDistance : distance > bestDistance)
        {
            bestDistance = distance;
            best = object;
        }
    }
    // Written with the invoker too, so a destination on the invoker is found.
    if (best != nullptr)
        assignToVariable.Set(Engine::Ref<Engine::GameObject>(best), invoker);
    return true;
}

void ActionListVariableSelect::Reflect(Engine::TypeBuilder<ActionListVariableSelect>& type)
{
    type.Name("Loomwork.Variables.ActionListVariableSelect")
        .Base<Core::IAction>()
        .Field("fromListVariables", &ActionListVariableSelect::fromListVariables)
        .Field("select", &ActionListVariableSelect::select)
        .Choices({"nearest", "farthest"})
        .Field("to", &ActionListVariableSelect::to)
        .Field("assignToVariable", &ActionListVariableSelect::assignToVariable);
}

} // namespace Loomwork::Variables
