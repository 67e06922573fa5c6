#pragma once

#include "engine/math/Vector3.h"

namespace Loomwork::Characters
{

// What the motor did this frame, rewritten every frame for the animation driver to read.
struct CharacterFrameState
{
    Engine::Vector3 forwardSpeed; // velocity in the character's own axes, units per second
    float sidesSpeed = 0.0F;      // heading of that velocity, atan2(local x, local z), radians
    float pivotSpeed = 0.0F;      // turning signal of the active movement strategy
    bool targetLock = false;
    float isGrounded = 1.0F;    // 1 grounded, else 0
    float isSliding = 0.0F;     // 1 while sliding down a steep face, else 0
    float isDashing = 0.0F;     // 1 while dashing, else 0
    float verticalSpeed = 0.0F; // local vertical velocity, units per second
    Engine::Vector3 normal;     // last ground normal
};

} // namespace Loomwork::Characters
