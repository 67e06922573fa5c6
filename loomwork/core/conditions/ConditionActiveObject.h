#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/BoolProperty.h"

namespace Loomwork::Core
{

// Whether the target object is active in the hierarchy (or inactive, with `isActive` false). No
// object fails either way.
class ConditionActiveObject : public ICondition
{
    ENGINE_COMPONENT(ConditionActiveObject, ICondition)

public:
    TargetGameObject target;
    Variables::BoolProperty isActive{true};

    using ICondition::Check;
    bool Check(const Target& invoker) override;

    static void Reflect(Engine::TypeBuilder<ConditionActiveObject>& type);
};

} // namespace Loomwork::Core
