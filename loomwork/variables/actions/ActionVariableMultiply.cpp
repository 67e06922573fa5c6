/*
 * Registers the type; its fields `variable` and `value` are registered by
 * ActionVariableOperationBase.
 */
#include "loomwork/variables/actions/ActionVariableMultiply.h"

namespace Loomwork::Variables
{

void ActionVariableMultiply::Reflect(Engine::TypeBuilder<ActionVariableMultiply>& type)
{
    type.Name("Loomwork.Variables.ActionVariableMultiply").Base<ActionVariableOperationBase>();
}

} // namespace Loomwork::Variables
