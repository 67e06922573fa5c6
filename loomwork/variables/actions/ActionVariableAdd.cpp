/*
 * Registers the type; its fields `variable` and `value` are registered by
 * ActionVariableOperationBase.
 */
#include "loomwork/variables/actions/ActionVariableAdd.h"

namespace Loomwork::Variables
{

void ActionVariableAdd::Reflect(Engine::TypeBuilder<ActionVariableAdd>& type)
{
    type.Name("Loomwork.Variables.ActionVariableAdd").Base<ActionVariableOperationBase>();
}

} // namespace Loomwork::Variables
