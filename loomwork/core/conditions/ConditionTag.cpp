/*
 * Resolves an object from the invoker and tests its tag, failing when nothing is resolved.
 */
#include "loomwork/core/conditions/ConditionTag.h"

namespace Loomwork::Core
{

bool ConditionTag::Check(const Target& invoker)
{
    const Engine::GameObject* object = targetGameObject.GetGameObject(invoker.Get());
    // The null test has to come first, because CompareTag is called through the pointer.
    return object != nullptr && object->CompareTag(conditionTag);
}

void ConditionTag::Reflect(Engine::TypeBuilder<ConditionTag>& type)
{
    type.Name("Loomwork.Core.ConditionTag")
        .Base<ICondition>()
        .Field("targetGameObject", &ConditionTag::targetGameObject)
        .Field("conditionTag", &ConditionTag::conditionTag);
}

} // namespace Loomwork::Core
