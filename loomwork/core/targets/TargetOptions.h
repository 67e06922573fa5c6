#pragma once

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "loomwork/variables/VariableValue.h"

namespace Loomwork::Core
{

// What the target descriptors share: each may read its place or object from a local, a global or
// a list variable (through its `local`, `global` and `list` references, options LocalVariable,
// GlobalVariable and ListVariable of its own Target enumeration), and names its player option
// "Player" and its invoker option, where it has one, "Invoker".

// The value the chosen variable option reads, with the invoker as context; nothing when the option
// chosen is not a variable.
template <class Descriptor>
std::optional<Variables::VariableValue> VariableTargetValue(const Descriptor& descriptor,
                                                            Engine::GameObject* invoker)
{
    using Target = typename Descriptor::Target;
    switch (descriptor.target)
    {
    case Target::LocalVariable:
        return descriptor.local.Get(invoker);
    case Target::GlobalVariable:
        return descriptor.global.Get(invoker);
    case Target::ListVariable:
        return descriptor.list.Get(invoker);
    default:
        return std::nullopt;
    }
}

// The text of the options the descriptors name alike: "Player", "Invoker" and the variable
// references' own texts; nothing for an option of the descriptor's own.
template <class Descriptor> std::optional<std::string> SharedTargetText(const Descriptor& descriptor)
{
    using Target = typename Descriptor::Target;
    if (descriptor.target == Target::Player)
        return std::string("Player");
    if constexpr (requires { Target::Invoker; })
    {
        if (descriptor.target == Target::Invoker)
            return std::string("Invoker");
    }
    switch (descriptor.target)
    {
    case Target::LocalVariable:
        return descriptor.local.ToString();
    case Target::GlobalVariable:
        return descriptor.global.ToString();
    case Target::ListVariable:
        return descriptor.list.ToString();
    default:
        return std::nullopt;
    }
}

} // namespace Loomwork::Core
