/*
 * Registers the type; its fields `variable` and `value` are registered by
 * ActionVariableOperationBase.
 */
#include "loomwork/variables/actions/ActionVariableDivide.h"

namespace Loomwork::Variables
{

void ActionVariableDivide::Reflect(Engine::TypeBuilder<ActionVariableDivide>& type)
{
    type.Name("Loomwork.Variables.ActionVariableDivide").Base<ActionVariableOperationBase>();
}

} // namespace Loomwork::Variables
