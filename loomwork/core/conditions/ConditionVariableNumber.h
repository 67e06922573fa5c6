#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// The variable as a number (empty counts as 0) against `compareTo`, by `comparison`. Equal is
// equality within a relative millionth; EqualInteger rounds both to the nearest whole number, halves
// to the even one.
class ConditionVariableNumber : public ConditionVariableValue<Variables::NumberProperty>
{
    ENGINE_COMPONENT(ConditionVariableNumber, ConditionVariableValue<Variables::NumberProperty>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableNumber>& type);
};

} // namespace Loomwork::Core
