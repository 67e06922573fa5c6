/*
 * Declares the sprite variant of the variable conditions: the inherited Check passes the invoker's
 * object to Compare, which reads both operands, held by the base template, with it.
 */
#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/SpriteProperty.h"

namespace Loomwork::Core
{

// The same sprite; empty equals empty.
class ConditionVariableSprite : public ConditionVariableValue<Variables::SpriteProperty>
{
    ENGINE_COMPONENT(ConditionVariableSprite, ConditionVariableValue<Variables::SpriteProperty>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableSprite>& type);
};

} // namespace Loomwork::Core
