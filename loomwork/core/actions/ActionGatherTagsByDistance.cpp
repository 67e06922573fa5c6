/*
 * Resolves the wanted tag for this run, then leaves the gathering to the base class.
 */
#include "loomwork/core/actions/ActionGatherTagsByDistance.h"

namespace Loomwork::Core
{

bool ActionGatherTagsByDistance::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    // This must come before the base call, because Accepts compares objects with the stored tag.
    tag = withTag.GetValue(invoker.Get());
    return IActionGatherByDistance::InstantExecute(invoker, actions, index);
}

void ActionGatherTagsByDistance::Reflect(Engine::TypeBuilder<ActionGatherTagsByDistance>& type)
{
    type.Name("Loomwork.Core.ActionGatherTagsByDistance")
        .Base<IActionGatherByDistance>()
        .Field("withTag", &ActionGatherTagsByDistance::withTag);
}

} // namespace Loomwork::Core
