/*
 * Runs a sphere query around the origin object, then walks the hits once and keeps the closest one
 * that FilterCondition accepts. A derived action narrows the search through FilterLayerMask,
 * applied inside the query, and FilterCondition, applied per hit. The search completes within the
 * call, so the list moves on at once.
 */
#include "loomwork/core/actions/IActionNearest.h"

#include <limits>
#include <span>

#include "engine/physics/Physics.h"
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
        // Doubling an empty buffer would leave it empty, so it gets a starting size. With 100
        // hits, the first query fills 64 slots, the buffer grows to 128 and the second query ends
        // the loop.
        if (found.empty())
            found.resize(64);
        int count = 0;
        // A full buffer may have cut the answer short: grow it and ask again.
        while ((count = Engine::Physics::OverlapSphere(point, radius, found, FilterLayerMask())) ==
               static_cast<int>(found.size()))
            found.resize(found.size() * 2);
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < count; ++i)
        {
            Engine::GameObject& item = found[static_cast<std::size_t>(i)]->GetGameObject();
            if (!FilterCondition(item))
                continue;
            // Squared lengths order the same way as lengths, so no square root is needed.
            const float distance = (item.GetTransform().GetPosition() - point).SqrMagnitude();
            if (distance < best)
            {
                best = distance;
                nearest = &item;
            }
        }
    }
    // Also reached when the origin resolves to no object, so an earlier result does not linger.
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
