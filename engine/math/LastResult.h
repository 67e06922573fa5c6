#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "engine/math/SameBits.h"

namespace Engine
{

// What a pure function gave for the arguments it was last called with, kept while they stay the
// same to the bit. The maths is deterministic, so the same bits in give the same bits out and a
// kept result is exactly the one a new call would give. Meant for per-frame maths whose inputs
// mostly repeat (a character at rest asks for the same rotations every frame).
template <class Result, class... Args> class LastResult
{
public:
    template <class Function> const Result& Get(Function&& function, const Args&... args)
    {
        if (!known || !SameAsKept(std::tie(args...), std::index_sequence_for<Args...>{}))
        {
            result = std::forward<Function>(function)(args...);
            arguments = std::tuple<Args...>(args...);
            known = true;
        }
        return result;
    }

private:
    template <std::size_t... I>
    bool SameAsKept(const std::tuple<const Args&...>& given, std::index_sequence<I...>) const
    {
        return (SameBits(std::get<I>(arguments), std::get<I>(given)) && ...);
    }

    bool known = false;
    std::tuple<Args...> arguments{};
    Result result{};
};

} // namespace Engine
