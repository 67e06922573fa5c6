#pragma once

#include <cstdint>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// Answers from a repeating sequence: each evaluation takes the next entry (wrapping round), so
// the default alternates pass, fail, pass, ... The position lives in the component and is not
// saved. An empty sequence always fails.
class ConditionPattern : public ICondition
{
    ENGINE_COMPONENT(ConditionPattern, ICondition)

public:
    enum class Value : std::int32_t
    {
        True = 0,
        False = 1
    };

    std::vector<Value> pattern{Value::True, Value::False};
    std::int32_t patternIndex = 0;

    using ICondition::Check;
    bool Check() override;

    static void Reflect(Engine::TypeBuilder<ConditionPattern>& type);
};

} // namespace Loomwork::Core
