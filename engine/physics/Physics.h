#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace Engine
{

class Collider;
class PhysicsWorld;

// Queries and settings of the current world's physics, for game code. Without a physics system
// (no collider was ever enabled in the world) queries find nothing and settings read their
// defaults. Results go into the caller's buffers; nothing is allocated per query.
class Physics
{
public:
    static constexpr float INFINITY_DISTANCE = 3.402823466e+38F;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY_DISTANCE, std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = INFINITY_DISTANCE, std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Nearest first, ties by collider id; returns how many were written.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                          float maxDistance = INFINITY_DISTANCE,
                          std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = INFINITY_DISTANCE,
                           std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders overlapping the sphere at its start come first, at distance 0.
    static int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                             std::span<RaycastHit> hits, float maxDistance = INFINITY_DISTANCE,
                             std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Each touching collider once, in collider-id order (the order they were made in).
    static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                             std::uint32_t layerMask = ALL_LAYERS,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                          const Quaternion& orientation = Quaternion::Identity(),
                          std::uint32_t layerMask = ALL_LAYERS,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                              std::span<Collider*> results, std::uint32_t layerMask = ALL_LAYERS,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius,
                            std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static Vector3 GetGravity();
    static void SetGravity(const Vector3& gravity);
    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // The current world's physics world, added with its system when missing; null without a world.
    static PhysicsWorld* CurrentWorld(bool create = false);
};

} // namespace Engine
