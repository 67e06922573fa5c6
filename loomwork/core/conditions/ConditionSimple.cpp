/*
 * Registers the fixed-answer condition for reflection, with its switch as the one field it
 * exposes.
 */
#include "loomwork/core/conditions/ConditionSimple.h"

namespace Loomwork::Core
{

void ConditionSimple::Reflect(Engine::TypeBuilder<ConditionSimple>& type)
{
    type.Name("Loomwork.Core.ConditionSimple")
        .Base<ICondition>()
        .Field("satisfied", &ConditionSimple::satisfied);
}

} // namespace Loomwork::Core
