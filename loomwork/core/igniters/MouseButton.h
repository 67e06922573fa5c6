#pragma once

#include <cstdint>

namespace Loomwork::Core
{

// Mouse buttons by the key codes the engine gives them.
enum class MouseButton : int32_t
{
    Left = 323,
    Right = 324,
    Middle = 325,
};

} // namespace Loomwork::Core
