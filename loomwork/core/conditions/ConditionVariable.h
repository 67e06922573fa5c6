#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// Compares a variable, read with the invoker, with a value. Only number comparisons read
// `comparison`; the other kinds test equality whatever it says.
class ConditionVariable : public ICondition
{
    ENGINE_COMPONENT(ConditionVariable, ICondition)

public:
    enum class Comparison : int32_t
    {
        Equal = 0,
        EqualInteger = 1,
        Less = 2,
        LessOrEqual = 3,
        Greater = 4,
        GreaterOrEqual = 5
    };

    Comparison comparison = Comparison::Equal;

    using ICondition::Check;
    bool Check(const Target& target) override { return Compare(target.Get()); }
    virtual bool Compare(Engine::GameObject* target) = 0;

    static void Reflect(Engine::TypeBuilder<ConditionVariable>& type);

protected:
    ConditionVariable() = default;
};

} // namespace Loomwork::Core
