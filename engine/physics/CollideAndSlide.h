#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/PhysicsHandle.h"

namespace Engine
{

class PhysicsWorld;

struct CharacterMoveSettings
{
    float radius = 0.5F;
    float height = 2.0F;            // end to end, caps included
    float slopeLimit = 45.0F;       // degrees; steeper faces are walls that cannot be climbed
    float stepOffset = 0.3F;        // ledges up to this height are stepped onto
    float skinWidth = 0.08F;        // the gap kept between the capsule and what it touches
    float minMoveDistance = 0.001F; // shorter moves are ignored
};

// One thing the capsule touched during a move.
struct CharacterContact
{
    Vector3 point;
    Vector3 normal; // out of what was touched
    PhysicsShapeId shape;
    std::int64_t colliderId = 0; // the shape's key (its collider's instance id)
    Vector3 moveDirection;       // of the part of the move that met it
    float moveLength = 0.0F;     // how far that part went before stopping
};

struct CharacterMoveResult
{
    Vector3 displacement;
    CollisionFlags flags = CollisionFlags::None;
    bool moved = false; // false when the motion was below the minimum distance (nothing happened)
    int contactCount = 0;
};

// The character controller's movement: an upright capsule that slides along solid colliders.
// A move runs in three passes: up (the rising part of the motion), sideways (sliding along
// walls, climbing walkable slopes, and trying a step up when blocked), then down (the falling
// part: landing on walkable ground, or sliding down a face steeper than the slope limit).
// Every contact is reported once per collider.
class CollideAndSlide
{
public:
    static CharacterMoveResult Move(const PhysicsWorld& world, PhysicsObjectId self, std::uint32_t layerMask,
                                    const Vector3& center, const CharacterMoveSettings& settings,
                                    const Vector3& motion, bool wasGrounded,
                                    std::span<CharacterContact> contacts);

    static constexpr int MAX_CONTACTS = 16;
};

} // namespace Engine
