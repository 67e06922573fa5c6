/*
 * Compares the sprite a variable holds with the expected one by pointer identity, not by content.
 */
#include "loomwork/core/conditions/ConditionVariableSprite.h"

#include <variant>

namespace Loomwork::Core
{

bool ConditionVariableSprite::Compare(Engine::GameObject* target)
{
    const Variables::VariableValue held = variable.Get(target);
    const auto* sprite = std::get_if<Engine::Ref<Engine::Sprite>>(&held);
    // Another kind of value must fail here; further down it would become null and match an empty
    // `compareTo`.
    if (sprite == nullptr && !Variables::IsEmpty(held))
        return false;
    Engine::Sprite* mine = sprite != nullptr ? sprite->Get() : nullptr;
    return mine == compareTo.GetValue(target).Get();
}

void ConditionVariableSprite::Reflect(Engine::TypeBuilder<ConditionVariableSprite>& type)
{
    type.Name("Loomwork.Core.ConditionVariableSprite")
        .Base<ConditionVariableValue<Variables::SpriteProperty>>();
}

} // namespace Loomwork::Core
