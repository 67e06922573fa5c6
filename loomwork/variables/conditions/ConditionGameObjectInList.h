#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/HelperVariables.h"

namespace Loomwork::Variables
{

// True when a list of objects holds the object `containsObject` resolves to (destroyed elements
// hold nothing). False without that object, without a list, or for a list of another kind.
class ConditionGameObjectInList : public Core::ICondition
{
    ENGINE_COMPONENT(ConditionGameObjectInList, Core::ICondition)

public:
    HelperListVariable listVariables;
    Core::TargetGameObject containsObject{Core::TargetGameObject::Target::GameObject};

    using ICondition::Check;
    bool Check(const Target& target) override;

    static void Reflect(Engine::TypeBuilder<ConditionGameObjectInList>& type);
};

} // namespace Loomwork::Variables
