/*
 * Looks up a component by its type name on the target object and sets its enabled state. A missing
 * name, object or component ends the action quietly, and the list goes on.
 */
#include "loomwork/core/actions/ActionEnableComponent.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace Loomwork::Core
{

bool ActionEnableComponent::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (componentName.empty())
        return true;
    Engine::GameObject* object = target.GetGameObject(invoker.Get());
    Engine::Component* found = object != nullptr ? object->GetComponent(componentName) : nullptr;
    // The casts test the component that was found, not the name, so types derived from Transform
    // or Rigidbody are left alone too.
    if (found == nullptr || dynamic_cast<Engine::Transform*>(found) != nullptr ||
        dynamic_cast<Engine::Rigidbody*>(found) != nullptr)
        return true;
    found->SetEnabled(enable.GetValue(invoker.Get()));
    return true;
}

void ActionEnableComponent::Reflect(Engine::TypeBuilder<ActionEnableComponent>& type)
{
    type.Name("Loomwork.Core.ActionEnableComponent")
        .Base<IAction>()
        .Field("target", &ActionEnableComponent::target)
        .Field("componentName", &ActionEnableComponent::componentName)
        .Field("enable", &ActionEnableComponent::enable);
}

} // namespace Loomwork::Core
