/*
 * Registers the condition's target field for reflection; the check itself is defined inline in the
 * class.
 */
#include "loomwork/core/conditions/ConditionExistsObject.h"

namespace Loomwork::Core
{

void ConditionExistsObject::Reflect(Engine::TypeBuilder<ConditionExistsObject>& type)
{
    type.Name("Loomwork.Core.ConditionExistsObject")
        .Base<ICondition>()
        .Field("target", &ConditionExistsObject::target);
}

} // namespace Loomwork::Core
