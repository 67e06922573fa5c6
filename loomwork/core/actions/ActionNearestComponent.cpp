/*
 * Adds the component name to the fields reflected by the base, making the type that the filter
 * looks for settable.
 */
#include "loomwork/core/actions/ActionNearestComponent.h"

namespace Loomwork::Core
{

void ActionNearestComponent::Reflect(Engine::TypeBuilder<ActionNearestComponent>& type)
{
    type.Name("Loomwork.Core.ActionNearestComponent")
        .Base<IActionNearest>()
        .Field("componentName", &ActionNearestComponent::componentName);
}

} // namespace Loomwork::Core
