#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Whether the target object's rigid body is kinematic, or asleep. A target that resolves to
// nothing passes (there is no body to contradict it); an object without a rigid body fails.
class ConditionRigidbody : public ICondition
{
    ENGINE_COMPONENT(ConditionRigidbody, ICondition)

public:
    enum class Condition : std::int32_t
    {
        IsKinematic = 0,
        IsSleeping = 1
    };

    TargetGameObject target{TargetGameObject::Target::GameObject};
    Condition condition = Condition::IsKinematic;

    using ICondition::Check;
    bool Check(const Target& invoker) override;

    static void Reflect(Engine::TypeBuilder<ConditionRigidbody>& type);
};

} // namespace Loomwork::Core
