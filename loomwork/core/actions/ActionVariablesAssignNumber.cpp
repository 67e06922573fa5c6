/*
 * Registers the number assign action; the float constant and its write live in the base template.
 */
#include "loomwork/core/actions/ActionVariablesAssignNumber.h"

namespace Loomwork::Core
{

void ActionVariablesAssignNumber::Reflect(Engine::TypeBuilder<ActionVariablesAssignNumber>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignNumber").Base<ActionVariablesAssignValue<float>>();
}

} // namespace Loomwork::Core
