/*
 * Declares the texture variant of the variable conditions: Compare is reached through the
 * inherited Check and works on the variable and the texture property held by the base template.
 */
#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ConditionVariableValue.h"
#include "loomwork/variables/Texture2DProperty.h"

namespace Loomwork::Core
{

// The same texture; empty equals empty.
class ConditionVariableTexture2D : public ConditionVariableValue<Variables::Texture2DProperty>
{
    ENGINE_COMPONENT(ConditionVariableTexture2D, ConditionVariableValue<Variables::Texture2DProperty>)

public:
    bool Compare(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<ConditionVariableTexture2D>& type);
};

} // namespace Loomwork::Core
