#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/ui/Toggle.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/VariableSubscription.h"

namespace Loomwork::Core
{

// A toggle bound to a flag variable, both ways, on the same terms as SliderVariable: bound before
// its first frame when the variable holds a flag, shown but never written when it is empty then.
class ToggleVariable : public Engine::Toggle
{
    ENGINE_COMPONENT(ToggleVariable, Engine::Toggle)

public:
    Variables::VariableProperty variable;

    void SyncValueWithVariable(const std::string& variableName);
    void SyncVariableWithValue(bool newValue);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<ToggleVariable>& type);

private:
    Variables::VariableSubscription subscription;
};

} // namespace Loomwork::Core
