#pragma once

#include <cstdint>

namespace Loomwork::Core
{

// How the on-screen stick reports its reading: the raw deflection, or three steps (still, half
// speed, full speed) that are easier to hold on a small screen.
enum class TouchStickMode : std::int32_t
{
    Continuous = 0,
    Discrete = 1,
};

} // namespace Loomwork::Core
