/*
 * Copies the object that `prefab` finds to a place worked out for the invoker, and hands the copy
 * on through a variable. The list goes on whether or not a copy was made.
 */
#include "loomwork/core/actions/ActionInstantiate.h"

#include "engine/content/ObjectCopier.h"

namespace Loomwork::Core
{

bool ActionInstantiate::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const Engine::GameObject* original = prefab.GetGameObject(invoker.Get());
    if (original == nullptr)
        return true;
    Engine::GameObject* copy = Engine::ObjectCopier::Instantiate(
        *original, initLocation.GetPosition(invoker.Get(), Engine::Space::Self),
        initLocation.GetRotation(invoker.Get()));
    // Without a copy the variable is not written, so it keeps its earlier value and may still
    // refer to a previous instance.
    if (copy != nullptr)
        storeInstance.Set(Variables::VariableValue(Engine::Ref<Engine::GameObject>(copy)), invoker.Get());
    return true;
}

void ActionInstantiate::Reflect(Engine::TypeBuilder<ActionInstantiate>& type)
{
    type.Name("Loomwork.Core.ActionInstantiate")
        .Base<IAction>()
        .Field("prefab", &ActionInstantiate::prefab)
        .Field("initLocation", &ActionInstantiate::initLocation)
        .Field("storeInstance", &ActionInstantiate::storeInstance);
}

} // namespace Loomwork::Core
