#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/StringProperty.h"

namespace Loomwork::Core
{

// Exact text equality, letter case included; an empty variable is the empty text, a variable of
// another kind equals no text.
class ConditionVariableString : public ConditionVariableValue<Variables::StringProperty>
{
    ENGINE_COMPONENT(ConditionVariableString, ConditionVariableValue<Variables::StringProperty>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableString>& type);
};

} // namespace Loomwork::Core
