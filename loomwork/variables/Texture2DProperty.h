#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A texture field: the value itself or a variable holding one.
class Texture2DProperty final : public BaseProperty<TextureReference>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<Texture2DProperty>& type)
    {
        type.Name("Loomwork.Variables.Texture2DProperty").Base<BaseProperty<TextureReference>>();
    }
};

} // namespace Loomwork::Variables
