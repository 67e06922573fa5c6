/*
 * Tests one referenced component, without using the invoker, for running or not running.
 */
#include "loomwork/core/conditions/ConditionEnabledComponent.h"

#include "engine/scene/GameObject.h"

namespace Loomwork::Core
{

bool ConditionEnabledComponent::Check()
{
    const Engine::Component* checked = component.Get();
    if (checked == nullptr)
        return false;
    // Both parts must hold, so an enabled component on an inactive object counts as not running
    // and passes for IsDisabled.
    const bool running = checked->IsEnabled() && checked->GetGameObject().IsActiveInHierarchy();
    return state == CheckStatus::IsEnabled ? running : !running;
}

void ConditionEnabledComponent::Reflect(Engine::TypeBuilder<ConditionEnabledComponent>& type)
{
    type.Name("Loomwork.Core.ConditionEnabledComponent")
        .Base<ICondition>()
        .Field("component", &ConditionEnabledComponent::component)
        .Field("state", &ConditionEnabledComponent::state)
        .Choices({"isEnabled", "isDisabled"});
}

} // namespace Loomwork::Core
