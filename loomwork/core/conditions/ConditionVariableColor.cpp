/*
 * Compares a colour variable with the expected colour by squared distance over all four channels.
 */
#include "loomwork/core/conditions/ConditionVariableColor.h"

#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

bool ConditionVariableColor::Compare(Engine::GameObject* target)
{
    const Engine::Color a = Variables::VariableRead::Required<Engine::Color>(variable.Get(target), variable);
    const Engine::Color b = compareTo.GetValue(target);
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    // Alpha weighs as much as the others. One channel off by 0.001 gives 0.000001, far above the
    // bound, so the colours differ.
    return dr * dr + dg * dg + db * db + da * da < SQUARED_TOLERANCE;
}

void ConditionVariableColor::Reflect(Engine::TypeBuilder<ConditionVariableColor>& type)
{
    type.Name("Loomwork.Core.ConditionVariableColor")
        .Base<ConditionVariableValue<Variables::ColorProperty>>();
}

} // namespace Loomwork::Core
