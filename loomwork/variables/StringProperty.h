#pragma once

#include "loomwork/variables/BaseProperty.h"

namespace Loomwork::Variables
{

// A text field: the value itself or a variable holding one.
class StringProperty final : public BaseProperty<std::string>
{
public:
    using BaseProperty::BaseProperty;

    static void Reflect(Engine::TypeBuilder<StringProperty>& type)
    {
        type.Name("Loomwork.Variables.StringProperty").Base<BaseProperty<std::string>>();
    }
};

} // namespace Loomwork::Variables
