/*
 * Ties a text field to a variable: the first frame shows the variable's value, and a listener then
 * writes changed text back.
 */
#include "loomwork/variables/ui/InputFieldVariable.h"

#include "loomwork/core/services/EventSystemManager.h"
#include "loomwork/variables/Variable.h"

namespace Loomwork::Core
{

void InputFieldVariable::OnCreated()
{
    InputField::OnCreated();
    EventSystemManager::Wakeup();
}

void InputFieldVariable::OnFirstFrame()
{
    // The field's own object serves as the invoker, here and in the listener.
    const Variables::VariableValue value = variable.Get(&GetGameObject());
    if (Variables::IsEmpty(value))
        return;
    // Filled before the listener is added, so this first text is not written back as a change.
    SetText(Variables::Variable::ToText(value));
    onValueChanged.AddListener(*this,
                               [this](const std::string& text) { variable.Set(text, &GetGameObject()); });
}

void InputFieldVariable::Reflect(Engine::TypeBuilder<InputFieldVariable>& type)
{
    type.Name("Loomwork.Core.InputFieldVariable")
        .Base<Engine::InputField>()
        .Field("variable", &InputFieldVariable::variable);
}

} // namespace Loomwork::Core
