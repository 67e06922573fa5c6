#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/ui/InputField.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// An input field that edits a variable. Before its first frame, when the variable has a value, the
// field shows its text and from then on every change of the field's text is written into the
// variable (a number variable takes text that reads as a number). Later changes of the variable
// are not shown.
class InputFieldVariable : public Engine::InputField
{
    ENGINE_COMPONENT(InputFieldVariable, Engine::InputField)

public:
    Variables::VariableProperty variable;

    void OnCreated() override;
    void OnFirstFrame() override;

    static void Reflect(Engine::TypeBuilder<InputFieldVariable>& type);
};

} // namespace Loomwork::Core
