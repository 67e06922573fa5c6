#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/ColorProperty.h"

namespace Loomwork::Core
{

// The colours are equal within a hundred-thousandth (squared distance of the four components);
// an empty variable or one of another kind is an error.
class ConditionVariableColor : public ConditionVariableValue<Variables::ColorProperty>
{
    ENGINE_COMPONENT(ConditionVariableColor, ConditionVariableValue<Variables::ColorProperty>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableColor>& type);
};

} // namespace Loomwork::Core
