/*
 * Turns a pointer position into scene hits. It needs an active camera on its own object and a
 * scene query from the UI system; without either, or with the pointer outside the camera's pixels,
 * it adds nothing. Hits pass through the member buffer and are appended to results, which is not
 * cleared here.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include <algorithm>

#include "engine/reflection/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace Engine
{

Camera* PhysicsRaycaster::GetEventCamera() const
{
    return GetGameObject().GetComponent<Camera>();
}

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    const Camera* camera = GetEventCamera();
    if (camera == nullptr || !camera->IsActiveAndEnabled())
        return;
    const UISystem* ui = GetWorld().GetSystem<UISystem>();
    const ScenePointerQuery* query = ui != nullptr ? ui->GetScenePointerQuery() : nullptr;
    if (query == nullptr)
        return;

    const Rect area = camera->PixelRect();
    const Vector2 point = eventData.position;
    if (point.x < area.x || point.y < area.y || point.x > area.x + area.width ||
        point.y > area.y + area.height)
        return;

    const Ray ray = camera->ScreenPointToRay(point);
    // The reach is the depth between the clip planes: near 0.5 and far 100 give 99.5.
    const float maxDistance = camera->farClipPlane - camera->nearClipPlane;
    // The field accepts any integer: 0 or less still asks for one hit, and 50 asks for 16, the
    // buffer's size.
    const int wanted = std::clamp(maxRayIntersections, 1, MAX_HITS);
    const int count =
        query->Raycast(ray, maxDistance, eventMask,
                       std::span<ScenePointerHit>(buffer.data(), static_cast<std::size_t>(wanted)));
    // Bounding by wanted as well keeps a query that reports more than it was offered from leading
    // past the span.
    for (int i = 0; i < count && i < wanted; ++i)
    {
        const ScenePointerHit& hit = buffer[static_cast<std::size_t>(i)];
        if (hit.gameObject == nullptr)
            continue;
        RaycastResult result;
        result.gameObject = Ref<GameObject>(hit.gameObject);
        result.module = Ref<BaseRaycaster>(this);
        result.distance = hit.distance;
        result.worldPosition = hit.point;
        result.worldNormal = hit.normal;
        result.screenPosition = point;
        result.depth = 0;
        results.push_back(std::move(result));
    }
}

void PhysicsRaycaster::Reflect(TypeBuilder<PhysicsRaycaster>& type)
{
    type.Name("Engine.PhysicsRaycaster")
        .Base<BaseRaycaster>()
        .Field("eventMask", &PhysicsRaycaster::eventMask)
        .Field("maxRayIntersections", &PhysicsRaycaster::maxRayIntersections);
}

} // namespace Engine
