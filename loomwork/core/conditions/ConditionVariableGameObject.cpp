#include "loomwork/core/conditions/ConditionVariableGameObject.h"

#include <variant>

namespace Loomwork::Core
{

bool ConditionVariableGameObject::Compare(Engine::GameObject* target)
{
    const Variables::VariableValue held = variable.Get(target);
    const auto* object = std::get_if<Engine::Ref<Engine::GameObject>>(&held);
    if (object == nullptr && !Variables::IsEmpty(held))
        return false;
    // A Ref to a destroyed object reads as null, so it matches an empty target.
    Engine::GameObject* mine = object != nullptr ? object->Get() : nullptr;
    return mine == compareTo.GetGameObject(target);
}

void ConditionVariableGameObject::Reflect(Engine::TypeBuilder<ConditionVariableGameObject>& type)
{
    type.Name("Loomwork.Core.ConditionVariableGameObject").Base<ConditionVariableValue<TargetGameObject>>();
}

} // namespace Loomwork::Core
