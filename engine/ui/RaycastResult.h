#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Engine
{

class BaseRaycaster;

// One thing a pointer ray met, UI element or scene collider.
struct RaycastResult
{
    Ref<GameObject> gameObject;
    // The raycaster that found it; its camera turns the pointer into rays for this hit.
    Ref<BaseRaycaster> module;
    // Along the ray, from the camera (0 for overlay UI).
    float distance = 0.0f;
    // Draw order inside a canvas: higher is in front.
    int depth = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;

    bool IsValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

} // namespace Engine
