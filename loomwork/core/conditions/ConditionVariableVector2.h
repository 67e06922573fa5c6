#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/Vector2Property.h"

namespace Loomwork::Core
{

// The vectors are equal within a hundred-thousandth; an empty variable or one of another kind
// is an error.
class ConditionVariableVector2 : public ConditionVariableValue<Variables::Vector2Property>
{
    ENGINE_COMPONENT(ConditionVariableVector2, ConditionVariableValue<Variables::Vector2Property>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableVector2>& type);
};

} // namespace Loomwork::Core
