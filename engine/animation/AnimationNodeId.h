#pragma once

#include <cstdint>
#include <limits>

namespace Engine
{

// A node of an AnimationGraph. It reads as invalid once the node is destroyed (its slot may be
// reused, but with a new generation), so a kept id never reaches another node.
struct AnimationNodeId
{
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t generation = 0;

    bool IsNull() const { return index == std::numeric_limits<std::uint32_t>::max(); }
    bool operator==(const AnimationNodeId&) const = default;
};

enum class AnimationNodeKind : std::uint8_t
{
    Clip,
    Controller,
    Mixer
};

} // namespace Engine
