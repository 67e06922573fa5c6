/*
 * Collects the colliders around the origin object, keeps the objects the derived action accepts,
 * orders them by squared distance and writes them into a list variable. The work is done in the
 * member buffer `gathered`, which is filled, sorted and rid of repeats before the list itself is
 * touched. Everything happens inside the instant call, so the action list goes on in the same
 * frame.
 */
#include "loomwork/core/actions/IActionGatherByDistance.h"

#include <algorithm>

#include "engine/physics/PhysicsLayers.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Core
{

bool IActionGatherByDistance::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Variables::ListVariables* list = listVariables.GetListVariables(invoker.Get());
    // Without a list there is nowhere to write, and true still lets the action list go on.
    if (list == nullptr)
        return true;
    // If no origin object is found the buffer stays empty, so the list ends up cleared.
    gathered.clear();
    if (Engine::GameObject* center = origin.GetGameObject(invoker.Get()))
    {
        const Engine::Vector3 point = center->GetTransform().GetPosition();
        for (Engine::Collider* collider :
             search.Around(point, radius.GetValue(invoker.Get()), Engine::ALL_LAYERS))
        {
            Engine::GameObject& item = collider->GetGameObject();
            // Squares order the same as distances: 3 and 4 metres are kept as 9 and 16. The
            // measure goes to the object's position, not its collider.
            if (Accepts(item))
                gathered.emplace_back((item.GetTransform().GetPosition() - point).SqrMagnitude(), &item);
        }
    }
    // Equal distances go in the order the objects were made, so an object's several colliders
    // sort next to each other and its repeats can be dropped.
    std::sort(gathered.begin(), gathered.end(),
              [](const auto& a, const auto& b)
              {
                  return a.first < b.first ||
                         (a.first == b.first && a.second->GetInstanceId() < b.second->GetInstanceId());
              });
    gathered.erase(std::unique(gathered.begin(), gathered.end(),
                               [](const auto& a, const auto& b) { return a.second == b.second; }),
                   gathered.end());

    // The old contents stay in place until here, so `Accepts` runs before the list changes.
    Variables::VariablesManager::ListClear(list);
    for (const auto& [distance, item] : gathered)
        Variables::VariablesManager::ListPush(
            list, Variables::ListVariables::Position::Last,
            Variables::VariableValue(Engine::Ref<Engine::GameObject>(item)));
    return true;
}

void IActionGatherByDistance::Reflect(Engine::TypeBuilder<IActionGatherByDistance>& type)
{
    type.Name("Loomwork.Core.IActionGatherByDistance")
        .Base<IAction>()
        .Field("origin", &IActionGatherByDistance::origin)
        .Field("radius", &IActionGatherByDistance::radius)
        .Field("listVariables", &IActionGatherByDistance::listVariables);
}

} // namespace Loomwork::Core
