/*
 * Registers the colour assign action; the constant and the destination are reflected by the base
 * template.
 */
#include "loomwork/core/actions/ActionVariablesAssignColor.h"

namespace Loomwork::Core
{

void ActionVariablesAssignColor::Reflect(Engine::TypeBuilder<ActionVariablesAssignColor>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignColor").Base<ActionVariablesAssignValue<Engine::Color>>();
}

} // namespace Loomwork::Core
