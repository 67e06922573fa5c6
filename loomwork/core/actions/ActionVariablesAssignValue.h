#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IActionVariablesAssign.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// The assign actions of one kind: the destination `variable` and the constant `value`. The
// destination is written with the invoker, and decides itself whether it takes the value's kind.
template <class T> class ActionVariablesAssignValue : public IActionVariablesAssign
{
    ENGINE_COMPONENT(ActionVariablesAssignValue, IActionVariablesAssign)

public:
    Variables::VariableProperty variable;
    T value{};

    void ExecuteAssignement(Engine::GameObject* target) override { variable.Set(NewValue(target), target); }

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignValue>& type)
    {
        type.template Base<IActionVariablesAssign>()
            .Field("variable", &ActionVariablesAssignValue::variable)
            .Field("value", &ActionVariablesAssignValue::value);
    }

protected:
    ActionVariablesAssignValue() = default;
    explicit ActionVariablesAssignValue(T initial) : value(std::move(initial)) {}

    // The constant; kinds that honour the other sources read them here.
    virtual Variables::VariableValue NewValue(Engine::GameObject* invoker) const
    {
        (void)invoker;
        return value;
    }
};

} // namespace Loomwork::Core
