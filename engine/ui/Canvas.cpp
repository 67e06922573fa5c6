/*
 * Places root canvases on the screen or in front of a camera, answers which settings count for
 * nested canvases, and keeps the draw-ordered list of graphics. The queries walk the parent chain
 * on each call and store nothing. The graphics list is cached instead, against the hierarchy
 * version in UIRegistry, which enabling or disabling a canvas bumps. UpdateCanvas reads
 * scaleFactor, so a new factor shows only after the next update.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace Engine
{

void Canvas::SetScaleFactor(float value)
{
    // Zero, negative, infinite and NaN values are dropped and the old factor stays, because
    // UpdateCanvas divides by it.
    if (!std::isfinite(value) || value <= 0.0f)
        return;
    scaleFactor = value;
}

bool Canvas::IsRootCanvas() const
{
    // The search starts at the parent, as this canvas would otherwise find itself.
    const Transform* parent = GetTransform().GetParent();
    return parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>(true) == nullptr;
}

Canvas* Canvas::GetRootCanvas()
{
    Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    {
        // There is no early exit: each canvas found replaces the one before, so the topmost wins.
        if (Canvas* above = t->GetGameObject().GetComponent<Canvas>())
            root = above;
    }
    return root;
}

bool Canvas::IsVisible() const
{
    if (!IsActiveAndEnabled())
        return false;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    {
        if (Canvas* above = t->GetGameObject().GetComponent<Canvas>())
        {
            if (!above->IsEnabled())
                return false;
        }
    }
    return true;
}

int Canvas::GetEffectiveSortingOrder() const
{
    if (overrideSorting)
        return sortingOrder;
    const Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    {
        if (Canvas* above = t->GetGameObject().GetComponent<Canvas>())
        {
            root = above;
            // The walk ends at the nearest canvas above that overrides sorting, or else at the
            // topmost one. With 0 on the root and an overriding 5 on a canvas in between, a plain
            // canvas below both gets 5.
            if (above->overrideSorting)
                break;
        }
    }
    return root->sortingOrder;
}

RenderMode Canvas::GetEffectiveRenderMode() const
{
    const Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    {
        if (Canvas* above = t->GetGameObject().GetComponent<Canvas>())
            root = above;
    }
    // Agrees with UpdateCanvas, which also uses the overlay placement when a camera-space canvas
    // has no camera.
    if (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera)
        return RenderMode::ScreenSpaceOverlay;
    return root->renderMode;
}

Camera* Canvas::GetEventCamera() const
{
    const Canvas* root = this;
    for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent())
    {
        if (Canvas* above = t->GetGameObject().GetComponent<Canvas>())
            root = above;
    }
    // Only the root's mode and camera count; the ones set on a nested canvas have no effect here.
    switch (root->renderMode)
    {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root->worldCamera.Get();
    case RenderMode::WorldSpace:
        return root->worldCamera ? root->worldCamera.Get() : Camera::Main();
    }
    return nullptr;
}

RectTransform* Canvas::GetRectTransform() const
{
    Transform& transform = GetTransform();
    // The type is tested before the cast, as the object may carry a plain Transform; callers must
    // expect nullptr.
    return transform.IsRectTransform() ? static_cast<RectTransform*>(&transform) : nullptr;
}

void Canvas::UpdateCanvas()
{
    RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !IsRootCanvas() || renderMode == RenderMode::WorldSpace)
        return;

    const Camera* camera = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vector2 pixels = Screen::Size();
    if (camera != nullptr)
        pixels = camera->PixelRect().Size();
    // An empty area leaves the last placement as it is, and keeps the division by pixels.y below
    // away from zero.
    if (pixels.x <= 0.0f || pixels.y <= 0.0f)
        return;

    // With both anchors on one point the size delta is the whole size. An area of 1920 x 1080
    // pixels at factor 2 gives a rectangle of 960 x 540 canvas units.
    rect->SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect->SetPivot(Vector2(0.5f, 0.5f));
    rect->SetSizeDelta(pixels / scaleFactor);

    if (camera == nullptr)
    {
        // Overlay: canvas units times the scale factor are screen pixels, origin bottom left.
        const Vector3 position(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f);
        const Vector3 scale(scaleFactor, scaleFactor, scaleFactor);
        // This runs every frame, so position, rotation and scale are written only when they
        // differ.
        if (rect->GetLocalPosition() != position)
            rect->SetLocalPosition(position);
        if (rect->GetLocalRotation() != Quaternion::Identity())
            rect->SetLocalRotation(Quaternion::Identity());
        if (rect->GetLocalScale() != scale)
            rect->SetLocalScale(scale);
        return;
    }

    // Camera space: a plane planeDistance in front of the camera that exactly fills its view.
    const Transform& eye = camera->GetTransform();
    const float distance = planeDistance;
    // Half the field of view spans half the height: 60 degrees at distance 100 give 2 * 100 *
    // tan(30), about 115.47 units. An orthographic view is equally high at any distance.
    const float viewHeight = camera->orthographic
                                 ? 2.0f * camera->orthographicSize
                                 : 2.0f * distance * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // World units per canvas unit. The rectangle is pixels.y / scaleFactor units high, so this
    // scale makes it exactly viewHeight: for 115.47 at factor 2 and 1080 pixels, 540 units of
    // about 0.2138 each.
    const float unit = viewHeight * scaleFactor / pixels.y;
    const Vector3 position = eye.GetPosition() + eye.Forward() * distance;
    const Quaternion rotation = eye.GetRotation();
    const Vector3 scale(unit, unit, unit);
    if (rect->GetPosition() != position)
        rect->SetPosition(position);
    if (rect->GetRotation() != rotation)
        rect->SetRotation(rotation);
    if (rect->GetLocalScale() != scale)
        rect->SetLocalScale(scale);
}

const std::vector<Canvas::Entry>& Canvas::OrderedGraphics()
{
    // Callers get a reference to the cached list, so a later call after a hierarchy change refills
    // the vector they hold.
    if (orderedVersion == UIRegistry::HierarchyVersion())
        return ordered;
    ordered.clear();
    orderedVersion = UIRegistry::HierarchyVersion();
    // Finds the nearest enabled group above the canvas as the starting value; Collect replaces it
    // with closer ones on the way down.
    CanvasGroup* above = nullptr;
    for (Transform* t = GetTransform().GetParent(); t != nullptr && above == nullptr; t = t->GetParent())
    {
        above = CanvasGroup::ActiveOn(t->GetGameObject());
    }
    Collect(GetGameObject(), above);
    return ordered;
}

// Goes depth first, an object's own graphics before its children's, which yields the back-to-front
// order. The group is passed by value, so one found on a child does not leak to its siblings. An
// inactive object ends its whole branch.
void Canvas::Collect(GameObject& object, CanvasGroup* group)
{
    if (!object.IsActiveInHierarchy())
        return;
    if (CanvasGroup* own = CanvasGroup::ActiveOn(object))
        group = own;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component* component = object.GetComponentAt(i);
        if (!component->RuntimeType().IsA(Graphic::StaticType()) || !component->IsActiveAndEnabled())
            continue;
        ordered.push_back(Entry{static_cast<Graphic*>(component), group});
    }
    for (Transform* child : object.GetTransform().GetChildren())
    {
        GameObject& childObject = child->GetGameObject();
        // A nested canvas keeps its own list.
        if (childObject.GetComponent<Canvas>() != nullptr)
            continue;
        Collect(childObject, group);
    }
}

void Canvas::OnEnabled()
{
    // The version is shared, so the cached lists of other canvases are rebuilt at their next use
    // as well.
    UIRegistry::BumpHierarchy();
    UpdateCanvas();
}

void Canvas::OnDisabled()
{
    UIRegistry::BumpHierarchy();
}

void Canvas::Reflect(TypeBuilder<Canvas>& type)
{
    // The choice labels stand in the order of the RenderMode numbers and must stay in step with
    // them. The scale factor is not registered: it starts at 1 and changes through SetScaleFactor.
    type.Name("Engine.Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Choices({"screen overlay", "screen camera", "world"})
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);
}

} // namespace Engine
