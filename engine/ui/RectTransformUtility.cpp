/*
 * Converts between screen points and UI rectangles. The world-point method meets the rectangle's
 * plane, the local-point method brings that result into the rectangle's space, and the containment
 * test compares it with the bounds there, so rotation and scale are already accounted for.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

// Read worldPoint only after a true result: on failure the overlay path has already written a
// provisional point, while the camera path leaves it untouched.
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint)
{
    if (camera == nullptr)
    {
        worldPoint = Vector3(screenPoint.x, screenPoint.y, rect.GetPosition().z);
        // An overlay rectangle that is turned out of the screen plane is met along the view axis.
        const Vector3 normal = rect.GetRotation() * Vector3::Back();
        if (std::fabs(normal.z) < 1e-6f)
            return false;
        const Vector3 origin(screenPoint.x, screenPoint.y, 0.0f);
        // This is the world z where a line along z through the screen point meets the plane. For
        // an unrotated rectangle at z 5 it is 5, and the normal's sign cancels out. Unlike the
        // camera path, negative values are accepted.
        const float t = Vector3::Dot(rect.GetPosition() - origin, normal) / normal.z;
        worldPoint = Vector3(screenPoint.x, screenPoint.y, t);
        return true;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const Vector3 normal = rect.GetRotation() * Vector3::Back();
    const float denominator = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable intersection, and the division below would
    // blow up.
    if (std::fabs(denominator) < 1e-6f)
        return false;
    const float t = Vector3::Dot(rect.GetPosition() - ray.origin, normal) / denominator;
    // The plane lies behind the ray's origin.
    if (t < 0.0f)
        return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
    {
        localPoint = Vector2::Zero();
        return false;
    }
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera)
{
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return false;
    // Both edges inclusive: a point on the border of a control counts as on it.
    const Rect r = rect.GetRect();
    const Vector2 lo = r.Min();
    const Vector2 hi = r.Max();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

// The camera's depth is dropped, so the result alone cannot tell whether the point lies in front
// of the camera.
Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint)
{
    if (camera == nullptr)
        return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return Vector2(screen.x, screen.y);
}

} // namespace Engine
