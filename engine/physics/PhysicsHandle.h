#pragma once

#include <compare>
#include <cstdint>

namespace Engine
{

// Names one object, shape or joint of a physics world: the index of its slot and the generation the
// slot had when it was handed out. The generation changes whenever a slot is freed, so a handle
// kept past the end of what it named finds nothing, even once the slot holds something new; a
// default handle names nothing. Components keep these instead of pointers into the world.
template <class T> class PhysicsHandle
{
public:
    constexpr PhysicsHandle() = default;
    constexpr PhysicsHandle(std::uint32_t slotIndex, std::uint32_t slotGeneration)
        : index(slotIndex), generation(slotGeneration)
    {
    }

    constexpr std::uint32_t Index() const { return index; }
    constexpr std::uint32_t Generation() const { return generation; }
    // Whether it was ever handed out; whether it still names something only the world can tell.
    constexpr bool IsSet() const { return generation != 0; }
    constexpr explicit operator bool() const { return IsSet(); }

    friend constexpr bool operator==(PhysicsHandle, PhysicsHandle) = default;
    friend constexpr auto operator<=>(PhysicsHandle, PhysicsHandle) = default;

private:
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0: never handed out
};

class PhysicsObject;
class PhysicsShape;
class PhysicsJoint;
using PhysicsObjectId = PhysicsHandle<PhysicsObject>;
using PhysicsShapeId = PhysicsHandle<PhysicsShape>;
using PhysicsJointId = PhysicsHandle<PhysicsJoint>;

} // namespace Engine
