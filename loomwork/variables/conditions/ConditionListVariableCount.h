#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/variables/HelperVariables.h"

namespace Loomwork::Variables
{

// Compares a list's element count with `count`. Without a list it is false, whatever the
// comparison.
class ConditionListVariableCount : public Core::ICondition
{
    ENGINE_COMPONENT(ConditionListVariableCount, Core::ICondition)

public:
    enum class Comparison : int32_t
    {
        Equals = 0,
        Different = 1,
        LessThan = 2,
        GreaterThan = 3
    };

    HelperListVariable listVariable;
    Comparison comparison = Comparison::Equals;
    int32_t count = 0;

    using ICondition::Check;
    bool Check(const Target& target) override;

    static void Reflect(Engine::TypeBuilder<ConditionListVariableCount>& type);
};

} // namespace Loomwork::Variables
