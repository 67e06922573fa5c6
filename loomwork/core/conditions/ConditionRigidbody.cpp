/*
 * Looks up the target's rigid body and reads one of two physics states from it.
 */
#include "loomwork/core/conditions/ConditionRigidbody.h"

#include "engine/physics/Rigidbody.h"

namespace Loomwork::Core
{

bool ConditionRigidbody::Check(const Target& invoker)
{
    const Engine::GameObject* object = target.GetGameObject(invoker.Get());
    // A missing object passes while a missing body fails, so the two tests cannot be merged.
    if (object == nullptr)
        return true;
    const auto* body = object->GetComponent<Engine::Rigidbody>();
    if (body == nullptr)
        return false;
    // Any value other than IsKinematic is answered by the sleeping test.
    return condition == Condition::IsKinematic ? body->isKinematic : body->IsSleeping();
}

void ConditionRigidbody::Reflect(Engine::TypeBuilder<ConditionRigidbody>& type)
{
    type.Name("Loomwork.Core.ConditionRigidbody")
        .Base<ICondition>()
        .Field("target", &ConditionRigidbody::target)
        .Field("condition", &ConditionRigidbody::condition)
        .Choices({"isKinematic", "isSleeping"});
}

} // namespace Loomwork::Core
