#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Whether the target object carries the tag; no object fails.
class ConditionTag : public ICondition
{
    ENGINE_COMPONENT(ConditionTag, ICondition)

public:
    TargetGameObject targetGameObject;
    std::string conditionTag;

    using ICondition::Check;
    bool Check(const Target& invoker) override;

    static void Reflect(Engine::TypeBuilder<ConditionTag>& type);
};

} // namespace Loomwork::Core
