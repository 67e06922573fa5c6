#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Variables
{

// Writes a random number into `variable`: with Integer steps a whole number n with
// trunc(min) <= n < trunc(max) (equal bounds give the lower one), with Decimal steps any number
// between the bounds, both included.
class ActionVariableRandom : public Core::IAction
{
    ENGINE_COMPONENT(ActionVariableRandom, Core::IAction)

public:
    enum class Step : int32_t
    {
        Integer = 0,
        Decimal = 1
    };

    float minValue = 0.0f;
    float maxValue = 10.0f;
    Step step = Step::Decimal;
    VariableProperty variable{VarType::GlobalVariable};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVariableRandom>& type);
};

} // namespace Loomwork::Variables
