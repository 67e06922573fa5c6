#pragma once

#include "engine/physics/CharacterContact.h"
#include "engine/physics/ShapeTests.h"

namespace Engine
{

// One shape near a moving capsule, as gathered into a CapsuleMoveContext (physics internals).
struct CapsuleMoveCandidate
{
    ShapeTests::WorldShape shape;
    PhysicsShapeId handle;
    btVector3 min; // world bounds
    btVector3 max;
    bool answered = false;
    CharacterContactResponse answer = CharacterContactResponse::Block;
};

} // namespace Engine
