#pragma once

#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics/CharacterContact.h"
#include "engine/physics/CharacterMoveRequest.h"
#include "engine/physics/CharacterMoveSettings.h"
#include "engine/physics/CollisionFlags.h"

namespace Engine
{

class CapsuleMoveContext;
class PhysicsWorld;

struct CharacterMoveResult
{
    Vector3 displacement; // world units the capsule's centre actually moved
    CollisionFlags flags = CollisionFlags::None;
    bool moved = false; // false when the motion was below the minimum distance (nothing happened)
    int contactCount = 0;
};

// A character's movement: a capsule upright along the request's up vector that slides along solid
// colliders. A move runs in three passes: up (the rising part of the motion), sideways (sliding
// along walls, climbing walkable slopes, and trying a step up when blocked), then down (the
// falling part: landing on walkable ground, or sliding down a face steeper than the slope limit).
// Every contact is reported once per collider, with what the listener made of it. The world is
// only read: pushes are reported, and the caller applies them.
class CollideAndSlide
{
public:
    // `context` is the mover's scratch state (one per character, reused); `contacts` receives
    // what the move touched, as many as fit.
    static CharacterMoveResult Move(const PhysicsWorld& world, CapsuleMoveContext& context,
                                    const CharacterMoveSettings& settings,
                                    const CharacterMoveRequest& request,
                                    std::span<CharacterContact> contacts);

    static constexpr int MAX_CONTACTS = 16;
};

} // namespace Engine
