#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A sprite field: the value itself or a variable holding one.
class SpriteProperty final : public BaseProperty<Engine::Ref<Engine::Sprite>>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<SpriteProperty>& type)
    {
        type.Name("Loomwork.Variables.SpriteProperty").Base<BaseProperty<Engine::Ref<Engine::Sprite>>>();
    }
};

} // namespace Loomwork::Variables
