/*
 * Resolves the target against the invoker and adds a component to it by registered name, all in
 * one InstantExecute call that returns true whether or not anything was added.
 */
#include "loomwork/core/actions/ActionAddComponent.h"

#include "engine/scene/ComponentRegistry.h"

namespace Loomwork::Core
{

bool ActionAddComponent::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::GameObject* object = target.GetGameObject(invoker.Get());
    if (object == nullptr)
        return true;
    // The type serves only the `unique` check. An unknown name gives null, skips that check and
    // still reaches AddComponent.
    const Engine::ComponentType* type = Engine::ComponentRegistry::FindType(componentName);
    if (type != nullptr && unique && object->GetComponent(*type) != nullptr)
        return true;
    // An unknown or abstract type adds nothing; the registry says why.
    object->AddComponent(componentName);
    return true;
}

void ActionAddComponent::Reflect(Engine::TypeBuilder<ActionAddComponent>& type)
{
    type.Name("Loomwork.Core.ActionAddComponent")
        .Base<IAction>()
        .Field("target", &ActionAddComponent::target)
        .Field("componentName", &ActionAddComponent::componentName)
        .Field("unique", &ActionAddComponent::unique);
}

} // namespace Loomwork::Core
