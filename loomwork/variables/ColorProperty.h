#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A colour field: the value itself or a variable holding one.
class ColorProperty final : public BaseProperty<Engine::Color>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<ColorProperty>& type)
    {
        type.Name("Loomwork.Variables.ColorProperty").Base<BaseProperty<Engine::Color>>();
    }
};

} // namespace Loomwork::Variables
