/*
 * Finds the graphics of one canvas under a pointer and appends them to the result list, front-most
 * first. Raycast rejects the whole canvas early when it is hidden, has no usable camera or the
 * point lies outside its screen area. It then walks the ordered graphics backwards, filters each
 * by raycast flag, canvas group and shape, and fills in world data that depends on whether a
 * camera is used. The other overrides give the canvas's camera, overlay state and sorting order,
 * with neutral values when there is no canvas.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/input/Screen.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine
{

Canvas* GraphicRaycaster::GetCanvas() const
{
    return GetGameObject().GetComponent<Canvas>();
}

Camera* GraphicRaycaster::GetEventCamera() const
{
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->GetEventCamera() : nullptr;
}

bool GraphicRaycaster::IsOverlay() const
{
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr && canvas->GetEffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
}

int GraphicRaycaster::GetSortOrder() const
{
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->GetEffectiveSortingOrder() : 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results)
{
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !canvas->IsVisible())
        return;

    const Vector2 point = eventData.position;
    const RenderMode mode = canvas->GetEffectiveRenderMode();
    const Camera* camera = mode == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->GetEventCamera();
    // Only a world space canvas gives up without a camera; in the other modes a null camera means
    // the point is tested as on an overlay.
    if (mode == RenderMode::WorldSpace && camera == nullptr)
        return;
    // Off the camera's part of the screen (or off the screen) nothing of this canvas is hit.
    const Rect area = camera != nullptr ? camera->PixelRect() : Rect(Vector2::Zero(), Screen::Size());
    // The edges count as inside, so with an area from 0 to 1920 an x of exactly 1920 still passes.
    if (point.x < area.x || point.y < area.y || point.x > area.x + area.width ||
        point.y > area.y + area.height)
        return;

    const std::vector<Canvas::Entry>& entries = canvas->OrderedGraphics();
    const int sortOrder = canvas->GetEffectiveSortingOrder();
    const CanvasGroup* lastGroup = nullptr;
    bool lastGroupAllows = true;
    // The last entry is drawn in front, so the loop runs backwards. Testing before the decrement
    // keeps the unsigned index from wrapping, also for an empty list.
    for (std::size_t i = entries.size(); i-- > 0;)
    {
        const Canvas::Entry& entry = entries[i];
        const Graphic& graphic = *entry.graphic;
        if (!graphic.raycastTarget)
            continue;
        const RectTransform* rect = graphic.GetRectTransform();
        if (rect == nullptr)
            continue;
        if (entry.group != nullptr)
        {
            // Neighbouring entries often share a group, so the last answer is reused until the
            // group changes. Entries without a group skip the check and leave the remembered
            // answer alone.
            if (entry.group != lastGroup)
            {
                lastGroup = entry.group;
                lastGroupAllows = CanvasGroup::AllowsRaycasts(entry.group->GetGameObject());
            }
            if (!lastGroupAllows)
                continue;
        }
        if (!graphic.Raycast(point, camera))
            continue;

        RaycastResult hit;
        hit.gameObject = Ref<GameObject>(&graphic.GetGameObject());
        hit.module = Ref<BaseRaycaster>(this);
        // The index in draw order serves as depth, so a larger value is nearer the front.
        hit.depth = static_cast<int>(i);
        hit.sortingOrder = sortOrder;
        hit.screenPosition = point;
        const Vector3 normal = rect->GetRotation() * Vector3::Back();
        hit.worldNormal = normal;
        if (camera != nullptr)
        {
            Vector3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, point, camera, world))
                continue;
            const Transform& eye = camera->GetTransform();
            // The dot product is 1 when the graphic faces the same way as the camera, 0 when it is
            // edge-on and -1 when it is turned around; only positive values count as a hit.
            if (ignoreReversedGraphics &&
                Vector3::Dot(eye.Forward(), rect->GetRotation() * Vector3::Forward()) <= 0.0f)
            {
                continue;
            }
            hit.worldPosition = world;
            hit.distance = Vector3::Distance(eye.GetPosition(), world);
            // Hits beyond the far clip plane are dropped, because the camera would not show them.
            if (hit.distance > camera->farClipPlane)
                continue;
        }
        else
        {
            // An overlay has no camera to measure from, so the screen point stands in for the
            // world x and y, and distance is left at its default.
            hit.worldPosition = Vector3(point.x, point.y, rect->GetPosition().z);
        }
        results.push_back(std::move(hit));
    }
}

void GraphicRaycaster::Reflect(TypeBuilder<GraphicRaycaster>& type)
{
    type.Name("Engine.GraphicRaycaster")
        .Base<BaseRaycaster>()
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

} // namespace Engine
