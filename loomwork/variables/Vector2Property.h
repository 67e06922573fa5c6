#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A 2D vector field: the value itself or a variable holding one.
class Vector2Property final : public BaseProperty<Engine::Vector2>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<Vector2Property>& type)
    {
        type.Name("Loomwork.Variables.Vector2Property").Base<BaseProperty<Engine::Vector2>>();
    }
};

} // namespace Loomwork::Variables
