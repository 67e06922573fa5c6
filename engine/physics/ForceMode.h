#pragma once

namespace Engine
{

// How AddForce and its relatives interpret their vector. The numbers are the ones content stores.
enum class ForceMode : int
{
    Force = 0,          // continuous, mass-dependent, acts over the next step
    Impulse = 1,        // instant, mass-dependent
    VelocityChange = 2, // instant, ignores mass
    Acceleration = 5,   // continuous, ignores mass
};

} // namespace Engine
