#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A 3D vector field: the value itself or a variable holding one.
class Vector3Property final : public BaseProperty<Engine::Vector3>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<Vector3Property>& type)
    {
        type.Name("Loomwork.Variables.Vector3Property").Base<BaseProperty<Engine::Vector3>>();
    }
};

} // namespace Loomwork::Variables
