#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/BoolProperty.h"

namespace Loomwork::Core
{

// The flag equals `compareTo`; an empty variable or one of another kind is an error.
class ConditionVariableBool : public ConditionVariableValue<Variables::BoolProperty>
{
    ENGINE_COMPONENT(ConditionVariableBool, ConditionVariableValue<Variables::BoolProperty>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableBool>& type);
};

} // namespace Loomwork::Core
