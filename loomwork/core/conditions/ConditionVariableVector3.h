#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/Vector3Property.h"

namespace Loomwork::Core
{

// The vectors are equal within a hundred-thousandth; an empty variable or one of another kind
// is an error.
class ConditionVariableVector3 : public ConditionVariableValue<Variables::Vector3Property>
{
    ENGINE_COMPONENT(ConditionVariableVector3, ConditionVariableValue<Variables::Vector3Property>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableVector3>& type);
};

} // namespace Loomwork::Core
