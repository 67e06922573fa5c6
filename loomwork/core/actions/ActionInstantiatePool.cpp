/*
 * Picks a copy from the pool manager, places it and then switches it on. The original, the manager
 * and the copy are checked in turn, and if one is missing the action ends without effect.
 */
#include "loomwork/core/actions/ActionInstantiatePool.h"

#include "loomwork/core/pool/PoolManager.h"

namespace Loomwork::Core
{

bool ActionInstantiatePool::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* original = prefab.GetGameObject(invoker.Get());
    Pool::PoolManager* pools = original != nullptr ? Pool::PoolManager::Instance() : nullptr;
    Engine::GameObject* copy = pools != nullptr ? pools->Pick(original) : nullptr;
    if (copy == nullptr)
        return true;
    Engine::Transform& placed = copy->GetTransform();
    placed.SetPosition(initLocation.GetPosition(invoker.Get(), Engine::Space::Self));
    placed.SetRotation(initLocation.GetRotation(invoker.Get()));
    // Activation comes last, so whatever reacts to it already sees the new position and rotation.
    copy->SetActive(true);
    return true;
}

void ActionInstantiatePool::Reflect(Engine::TypeBuilder<ActionInstantiatePool>& type)
{
    type.Name("Loomwork.Core.ActionInstantiatePool")
        .Base<IAction>()
        .Field("prefab", &ActionInstantiatePool::prefab)
        .Field("initLocation", &ActionInstantiatePool::initLocation);
}

} // namespace Loomwork::Core
