#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// A fixed answer: a switch designers flip while wiring a branch.
class ConditionSimple : public ICondition
{
    ENGINE_COMPONENT(ConditionSimple, ICondition)

public:
    bool satisfied = true;

    using ICondition::Check;
    bool Check() override { return satisfied; }

    static void Reflect(Engine::TypeBuilder<ConditionSimple>& type);
};

} // namespace Loomwork::Core
