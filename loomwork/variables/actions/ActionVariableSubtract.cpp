/*
 * Registers the type; its fields `variable` and `value` are registered by
 * ActionVariableOperationBase.
 */
#include "loomwork/variables/actions/ActionVariableSubtract.h"

namespace Loomwork::Variables
{

void ActionVariableSubtract::Reflect(Engine::TypeBuilder<ActionVariableSubtract>& type)
{
    type.Name("Loomwork.Variables.ActionVariableSubtract").Base<ActionVariableOperationBase>();
}

} // namespace Loomwork::Variables
