/*
 * Ties a toggle to a flag variable in both directions. The first frame shows a value that is
 * present, adds the listener that writes changes out, and then starts the subscription that brings
 * changes in.
 */
#include "loomwork/variables/ui/ToggleVariable.h"

#include "loomwork/core/services/EventSystemManager.h"
#include "loomwork/variables/VariableRead.h"

namespace Loomwork::Core
{

using Variables::VariableRead;
using Variables::VariableValue;

void ToggleVariable::OnCreated()
{
    Toggle::OnCreated();
    EventSystemManager::Wakeup();
}

void ToggleVariable::OnFirstFrame()
{
    const VariableValue value = variable.Get(&GetGameObject());
    if (!Variables::IsEmpty(value))
    {
        // Set before the listener is added, so showing the first value does not write it back.
        SetIsOn(VariableRead::Required<bool>(value, variable));
        onValueChanged.AddListener(*this, [this](bool newValue) { SyncVariableWithValue(newValue); });
    }
    subscription.Start(
        *this, variable, &GetGameObject(), [this](const std::string& name) { SyncValueWithVariable(name); },
        [this](int32_t, const VariableValue&, const VariableValue&) { SyncValueWithVariable({}); });
}

void ToggleVariable::OnDestroyed()
{
    subscription.Stop();
}

void ToggleVariable::SyncValueWithVariable(const std::string&)
{
    // The variable is read here and the name ignored, so both subscription callbacks can share
    // this method. An empty value leaves the toggle as it stands.
    const VariableValue value = variable.Get(&GetGameObject());
    if (!Variables::IsEmpty(value))
        SetIsOn(VariableRead::Required<bool>(value, variable));
}

void ToggleVariable::SyncVariableWithValue(bool newValue)
{
    variable.Set(newValue, &GetGameObject());
}

void ToggleVariable::Reflect(Engine::TypeBuilder<ToggleVariable>& type)
{
    type.Name("Loomwork.Core.ToggleVariable")
        .Base<Engine::Toggle>()
        .Field("variable", &ToggleVariable::variable);
}

} // namespace Loomwork::Core
