/*
 * Resolves the target from the invoker and compares its active state in the hierarchy with the
 * wanted one.
 */
#include "loomwork/core/conditions/ConditionActiveObject.h"

namespace Loomwork::Core
{

bool ConditionActiveObject::Check(const Target& invoker)
{
    const Engine::GameObject* object = target.GetGameObject(invoker.Get());
    // The null test must come first: it guards the call and keeps a missing object from passing as
    // inactive.
    return object != nullptr && object->IsActiveInHierarchy() == isActive.GetValue(invoker.Get());
}

void ConditionActiveObject::Reflect(Engine::TypeBuilder<ConditionActiveObject>& type)
{
    type.Name("Loomwork.Core.ConditionActiveObject")
        .Base<ICondition>()
        .Field("target", &ConditionActiveObject::target)
        .Field("isActive", &ConditionActiveObject::isActive);
}

} // namespace Loomwork::Core
