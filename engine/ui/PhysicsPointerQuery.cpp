/*
 * Answers pointer rays from one world's physics: moved colliders are synchronised first, the cast
 * fills a scratch buffer reused by each call, and the hits are then converted in the order
 * received.
 */
#include "engine/ui/PhysicsPointerQuery.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/world/World.h"

namespace Engine
{

int PhysicsPointerQuery::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                 std::span<ScenePointerHit> hits) const
{
    PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
    if (physics == nullptr || hits.empty())
        return 0;
    // Colliders moved by this frame's code so far are met where they are now.
    physics->SyncTransforms();
    // The smaller capacity bounds the cast, so neither buffer can overrun: a span of 40 still asks
    // for 16.
    const std::size_t wanted = std::min<std::size_t>(hits.size(), buffer.size());
    const int found = physics->GetPhysicsWorld().RaycastAll(
        ray.origin, ray.direction, std::span<RaycastHit>(buffer.data(), wanted), maxDistance, layerMask,
        QueryTriggerInteraction::UseGlobal);
    int written = 0;
    for (int i = 0; i < found; ++i)
    {
        const RaycastHit& hit = buffer[static_cast<std::size_t>(i)];
        if (hit.collider == nullptr)
            continue;
        // written advances separately from i, so a skipped hit leaves no gap.
        hits[static_cast<std::size_t>(written++)] =
            ScenePointerHit{&hit.collider->GetGameObject(), hit.distance, hit.point, hit.normal};
    }
    return written;
}

} // namespace Engine
