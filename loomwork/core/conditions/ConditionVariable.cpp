/*
 * Registers the comparison setting that the variable conditions inherit.
 */
#include "loomwork/core/conditions/ConditionVariable.h"

namespace Loomwork::Core
{

void ConditionVariable::Reflect(Engine::TypeBuilder<ConditionVariable>& type)
{
    // The labels follow the enum's numeric order: "less" is third, as Less is 2.
    type.Name("Loomwork.Core.ConditionVariable")
        .Base<ICondition>()
        .Field("comparison", &ConditionVariable::comparison)
        .Choices({"equal", "equalInteger", "less", "lessOrEqual", "greater", "greaterOrEqual"});
}

} // namespace Loomwork::Core
