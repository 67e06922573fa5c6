#pragma once

namespace Engine
{

template <class T> class TypeBuilder;

// How a collider's surface behaves where simulated bodies touch it. A contact between two surfaces
// uses the product of their frictions and the larger of their restitutions, so one icy or one
// bouncy surface is enough. Character controllers slide by their own rules and ignore both.
struct PhysicsMaterial
{
    float friction = 0.6F;    // friction coefficient (no unit, 0 or more): 0 is ice
    float restitution = 0.0F; // share of the approach speed kept in a bounce, 0 (none) to 1 (all)

    friend bool operator==(const PhysicsMaterial&, const PhysicsMaterial&) = default;

    static void Reflect(TypeBuilder<PhysicsMaterial>& type);
};

} // namespace Engine
