#pragma once

#include <cstdint>
#include <span>

#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace Engine
{

class GameObject;

// One scene collider met by a pointer ray.
struct ScenePointerHit
{
    GameObject* gameObject = nullptr;
    float distance = 0.0f;
    Vector3 point;
    Vector3 normal;
};

// The scene query the physics raycaster asks: rays against colliders. Kept apart from the physics
// world so pointer code can be driven by any collision source (and tests by a fake one).
class ScenePointerQuery
{
public:
    virtual ~ScenePointerQuery() = default;
    // Fills hits nearest first and returns how many; never more than hits.size().
    virtual int Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                        std::span<ScenePointerHit> hits) const = 0;
};

} // namespace Engine
