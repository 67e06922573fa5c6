#include "loomwork/core/conditions/IConditionsList.h"

namespace Loomwork::Core
{

bool IConditionsList::Check(const Target& invoker, const Parameters& parameters) const
{
    // By index: a condition may change the list it sits in.
    for (std::size_t i = 0; i < conditions.size(); ++i)
    {
        ICondition* condition = conditions[i].Get();
        if (condition != nullptr && !condition->Check(invoker, parameters))
            return false;
    }
    return true;
}

void IConditionsList::Reflect(Engine::TypeBuilder<IConditionsList>& type)
{
    type.Name("Loomwork.Core.IConditionsList").Field("conditions", &IConditionsList::conditions);
}

} // namespace Loomwork::Core
