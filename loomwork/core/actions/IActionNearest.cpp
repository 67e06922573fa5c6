/*
 * Searches the colliders around the origin object and keeps a running minimum over those that pass
 * the filter, then stores the winner in a variable. A derived action narrows the search through
 * two hooks: the layer mask is asked once for the search, the condition for every collider found,
 * so an object with several colliders can be asked about repeatedly.
 */
#include "loomwork/core/actions/IActionNearest.h"

#include <limits>

#include "engine/physics/PhysicsLayers.h"

namespace Loomwork::Core
{

bool IActionNearest::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* nearest = nullptr;
    if (Engine::GameObject* center = origin.GetGameObject(invoker.Get()))
    {
        const Engine::Vector3 point = center->GetTransform().GetPosition();
        float best = std::numeric_limits<float>::infinity();
        for (Engine::Collider* collider : search.Around(point, radius, FilterLayerMask()))
        {
            Engine::GameObject& item = collider->GetGameObject();
            if (!FilterCondition(item))
                continue;
            const float distance = (item.GetTransform().GetPosition() - point).SqrMagnitude();
            // The strict comparison keeps the earlier of two equals: with squared distances 9, 4,
            // 4 the second object wins.
            if (distance < best)
            {
                best = distance;
                nearest = &item;
            }
        }
    }
    // This also runs when there is no origin object, so an earlier result does not linger.
    storeInVariable.Set(Variables::VariableValue(Engine::Ref<Engine::GameObject>(nearest)), invoker.Get());
    return true;
}

bool IActionNearest::FilterCondition(Engine::GameObject& item)
{
    (void)item;
    return true;
}

std::uint32_t IActionNearest::FilterLayerMask()
{
    return Engine::ALL_LAYERS;
}

void IActionNearest::Reflect(Engine::TypeBuilder<IActionNearest>& type)
{
    type.Name("Loomwork.Core.IActionNearest")
        .Base<IAction>()
        .Field("storeInVariable", &IActionNearest::storeInVariable)
        .Field("origin", &IActionNearest::origin)
        .Field("radius", &IActionNearest::radius)
        .AtLeast(0);
}

} // namespace Loomwork::Core
