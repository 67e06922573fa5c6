#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsHandle.h"

namespace Engine
{

// How a character's move treats one thing it meets (the contact listener decides).
enum class CharacterContactResponse : int
{
    Block = 0,  // slide along it: what happens without a listener
    Ignore = 1, // pass through it for the rest of the move; it is not reported
    Push = 2,   // slide along it and report how far the move pressed into it (`push`)
};

// One thing the capsule touched during a move.
struct CharacterContact
{
    Vector3 point;  // world space, on what was touched
    Vector3 normal; // unit, out of what was touched
    PhysicsShapeId shape;
    std::int64_t colliderId = 0; // the shape's key (its collider's instance id)
    Vector3 moveDirection;       // unit, of the part of the move that met it
    float moveLength = 0.0F;     // world units that part went before it stopped
    CharacterContactResponse response = CharacterContactResponse::Block;
    // Push responses: the displacement (world units) the move pressed into it and gave up, summed
    // over the move; what to do with it (shove a body, move another character) is the mover's call.
    Vector3 push;
};

} // namespace Engine
