#pragma once

#include "loomwork/variables/Variable.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/VariableValue.h"

#include <string>
#include <variant>

namespace Loomwork::Variables
{

// How actions, conditions and controls take a value of the kind they need out of what a variable
// read gave: a value of another kind is an error (VariableTypeError, naming the variable), and so
// is an empty one unless the caller counts it as zero.
class VariableRead
{
public:
    template <class T> static T Required(const VariableValue& value, const VariableProperty& source)
    {
        if (const T* typed = std::get_if<T>(&value))
            return *typed;
        throw VariableTypeError("Variable " + source.ToString() +
                                " does not hold a value of the needed kind (" + Variable::ToText(value) +
                                ")");
    }

    // An empty value counts as 0.
    static float NumberOrZero(const VariableValue& value, const VariableProperty& source)
    {
        return IsEmpty(value) ? 0.0f : Required<float>(value, source);
    }
};

} // namespace Loomwork::Variables
