/*
 * Registers the type under its name with its one own field; the gathering itself is inherited from
 * IActionGatherByDistance.
 */
#include "loomwork/core/actions/ActionGatherComponentsByDistance.h"

namespace Loomwork::Core
{

void ActionGatherComponentsByDistance::Reflect(Engine::TypeBuilder<ActionGatherComponentsByDistance>& type)
{
    type.Name("Loomwork.Core.ActionGatherComponentsByDistance")
        .Base<IActionGatherByDistance>()
        .Field("component", &ActionGatherComponentsByDistance::component);
}

} // namespace Loomwork::Core
