/*
 * Forwards static physics calls to the PhysicsWorld of the current world, which is looked up again
 * on each call so that no pointer is held between calls. Queries and getters look without creating
 * anything, and give an empty result or a default when nothing is found. Setters ask for a missing
 * physics system to be created, so a value set before the system exists has somewhere to go. If
 * there is no current world either, the setters do nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/world/World.h"

namespace Engine
{

PhysicsWorld* Physics::CurrentWorld(bool create)
{
    PhysicsSystem* system = PhysicsSystem::Current();
    // Creation needs both the request and a current world, since `Of` takes the world by
    // reference; otherwise the result stays null, so callers check it even after passing true.
    if (system == nullptr && create && World::Current() != nullptr)
        system = &PhysicsSystem::Of(*World::Current());
    return system != nullptr ? &system->GetPhysicsWorld() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    // Without a physics world the call stops at the null test, so the result is false and `hit`
    // keeps whatever the caller had in it.
    return world != nullptr && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    // The world's raycast wants somewhere to write, so this overload hands it a local hit and
    // returns only the yes or no.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                        float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr ? world->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers)
                            : 0;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr &&
           world->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                           std::span<RaycastHit> hits, float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr
               ? world->SphereCastAll(origin, radius, direction, hits, maxDistance, layerMask, triggers)
               : 0;
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr ? world->OverlapSphere(center, radius, results, layerMask, triggers) : 0;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                        const Quaternion& orientation, std::uint32_t layerMask,
                        QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    // The orientation goes before the results here, unlike in this method's own parameter list,
    // where it follows them so that it can have a default.
    return world != nullptr
               ? world->OverlapBox(center, halfExtents, orientation, results, layerMask, triggers)
               : 0;
}

int Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                            std::span<Collider*> results, std::uint32_t layerMask,
                            QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr ? world->OverlapCapsule(point0, point1, radius, results, layerMask, triggers) : 0;
}

bool Physics::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers)
{
    const PhysicsWorld* world = CurrentWorld();
    return world != nullptr && world->CheckSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    // Passing true matters here: with a plain lookup, a pair set before the physics system exists
    // would be lost.
    if (PhysicsWorld* world = CurrentWorld(true))
        world->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    const PhysicsWorld* world = CurrentWorld();
    // No physics world reads as not ignored, in line with layers colliding until told otherwise.
    return world != nullptr && world->GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::GetGravity()
{
    const PhysicsWorld* world = CurrentWorld();
    // The fallback is only returned, not stored, so reading gravity never creates a physics
    // system.
    return world != nullptr ? world->GetGravity() : Vector3{0.0F, -9.81F, 0.0F};
}

void Physics::SetGravity(const Vector3& gravity)
{
    if (PhysicsWorld* world = CurrentWorld(true))
        world->SetGravity(gravity);
}

bool Physics::GetQueriesHitTriggers()
{
    const PhysicsWorld* world = CurrentWorld();
    // Uses `||` where the queries use `&&`, so a missing physics world reads as true.
    return world == nullptr || world->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool value)
{
    if (PhysicsWorld* world = CurrentWorld(true))
        world->queriesHitTriggers = value;
}

} // namespace Engine
