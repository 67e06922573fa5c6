#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsLayers.h"

namespace Engine
{

class ICharacterContactListener;

// One move of a character's capsule: where it starts, how far it is asked to go, which way is up.
struct CharacterMoveRequest
{
    Vector3 center;       // world space: the capsule's centre before the move
    Vector3 motion;       // world units: the whole displacement asked for
    Vector3 up{0, 1, 0};  // unit: the capsule's axis, and what ceilings, floors, slopes and steps mean
    PhysicsObjectId self; // the mover's own physics object, never met (may be left unset)
    std::uint32_t layerMask = ALL_LAYERS; // the layers it collides with
    bool wasGrounded = false;             // the last move ended on the ground: only then does it step up
    // Asked about each thing the move meets; null: everything solid blocks. Used during the call
    // only, never kept.
    ICharacterContactListener* listener = nullptr;
};

} // namespace Engine
