#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A flag field: the value itself or a variable holding one.
class BoolProperty final : public BaseProperty<bool>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<BoolProperty>& type)
    {
        type.Name("Loomwork.Variables.BoolProperty").Base<BaseProperty<bool>>();
    }
};

} // namespace Loomwork::Variables
