#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariable.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// The variable conditions of one kind: the variable and what it is compared with (a value
// property, or for objects a target).
template <class CompareTo> class ConditionVariableValue : public ConditionVariable
{
    ENGINE_COMPONENT(ConditionVariableValue, ConditionVariable)

public:
    Variables::VariableProperty variable;
    CompareTo compareTo;

    static void Reflect(Engine::TypeBuilder<ConditionVariableValue>& type)
    {
        type.template Base<ConditionVariable>()
            .Field("variable", &ConditionVariableValue::variable)
            .Field("compareTo", &ConditionVariableValue::compareTo);
    }

protected:
    // Colours and vectors closer than a hundred-thousandth are equal (the bound is on the squared
    // distance, 0.00001 squared as a float).
    static constexpr float SQUARED_TOLERANCE = 9.99999944e-11f;

    ConditionVariableValue() = default;
};

} // namespace Loomwork::Core
