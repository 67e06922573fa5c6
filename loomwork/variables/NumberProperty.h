#pragma once

#include "loomwork/variables/BaseProperty.h"

#include <cmath>

namespace Loomwork::Variables
{

// A number field: the value itself or a variable holding one.
class NumberProperty final : public BaseProperty<float>
{
public:
    using BaseProperty::BaseProperty;

    // The largest whole number not above the value (-2.5 gives -3).
    int32_t GetInt(Engine::GameObject* invoker) const
    {
        return static_cast<int32_t>(std::floor(GetValue(invoker)));
    }

    static void Reflect(Engine::TypeBuilder<NumberProperty>& type)
    {
        type.Name("Loomwork.Variables.NumberProperty").Base<BaseProperty<float>>();
    }
};

} // namespace Loomwork::Variables
