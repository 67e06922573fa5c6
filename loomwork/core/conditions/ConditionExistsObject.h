#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Whether the target resolves to an object at all (active or not).
class ConditionExistsObject : public ICondition
{
    ENGINE_COMPONENT(ConditionExistsObject, ICondition)

public:
    TargetGameObject target;

    using ICondition::Check;
    bool Check(const Target& invoker) override { return target.GetGameObject(invoker.Get()) != nullptr; }

    static void Reflect(Engine::TypeBuilder<ConditionExistsObject>& type);
};

} // namespace Loomwork::Core
