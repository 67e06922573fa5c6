#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// The variable holds the object `compareTo` resolves to. Empty equals empty, and a destroyed
// object counts as empty.
class ConditionVariableGameObject : public ConditionVariableValue<TargetGameObject>
{
    ENGINE_COMPONENT(ConditionVariableGameObject, ConditionVariableValue<TargetGameObject>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableGameObject>& type);
};

} // namespace Loomwork::Core
