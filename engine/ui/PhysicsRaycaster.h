#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/PhysicsLayers.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ScenePointerQuery.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Lets scene colliders receive pointer events: casts the pointer's ray from the camera on its
// object into the scene. Layers outside eventMask are not hit (by default the "Ignore Raycast"
// layer). Its hits always rank behind UI hits.
class PhysicsRaycaster : public BaseRaycaster
{
    ENGINE_COMPONENT(PhysicsRaycaster, BaseRaycaster)

public:
    static constexpr int MAX_HITS = 16;

    std::uint32_t eventMask = DEFAULT_QUERY_LAYERS;
    // 1 reports only the nearest collider; more report that many, nearest first.
    int maxRayIntersections = 1;

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    Camera* GetEventCamera() const override;
    bool IsSceneRaycaster() const override { return true; }

    static void Reflect(TypeBuilder<PhysicsRaycaster>& type);

private:
    std::array<ScenePointerHit, MAX_HITS> buffer{};
};

} // namespace Engine
