/*
 * Registers the bool assign action; its fields and its write come from the base template.
 */
#include "loomwork/core/actions/ActionVariablesAssignBool.h"

namespace Loomwork::Core
{

void ActionVariablesAssignBool::Reflect(Engine::TypeBuilder<ActionVariablesAssignBool>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignBool").Base<ActionVariablesAssignValue<bool>>();
}

} // namespace Loomwork::Core
