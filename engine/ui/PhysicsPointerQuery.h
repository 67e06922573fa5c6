#pragma once

#include <array>

#include "engine/physics/RaycastHit.h"
#include "engine/ui/ScenePointerQuery.h"

namespace Engine
{

class World;

// Pointer rays against the colliders of a world's physics, for the physics raycaster. A world
// without physics has nothing to hit.
class PhysicsPointerQuery : public ScenePointerQuery
{
public:
    static constexpr int MAX_HITS = 16;

    explicit PhysicsPointerQuery(World& world) : world(world) {}

    int Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                std::span<ScenePointerHit> hits) const override;

private:
    World& world;
    mutable std::array<RaycastHit, MAX_HITS> buffer{};
};

} // namespace Engine
