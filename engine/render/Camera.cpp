/*
 * Finds the world's main camera and converts points between world, camera, viewport and screen
 * space. Going inward, a screen point becomes a viewport point through PixelRect, then a
 * camera-space point through ViewportToCameraSpace, and the transform's position and rotation
 * carry it into the world; the WorldTo methods run the same steps backwards. Results are worked
 * out from the fields, the transform and the screen size on each call, so nothing needs refreshing
 * when those change. The shared state is the list of enabled cameras, which OnEnabled and
 * OnDisabled maintain and Main reads.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{
// Keeps the projection finite for points on the camera plane.
constexpr float MIN_DEPTH = 1e-6f;

// The world's enabled cameras, in the order they were enabled; a service of the world.
struct EnabledCameras
{
    // Not owned: a camera has to leave through OnDisabled before it is destroyed, or Main would
    // follow a dangling pointer.
    std::vector<Camera*> cameras;
};

// The first enabled camera tagged "MainCamera" in hierarchy order: the whole scene is walked.
Camera* FirstMainInHierarchy(const World& world)
{
    for (GameObject* object : world.FindGameObjectsWithTag(Camera::MAIN_CAMERA_TAG))
    {
        std::vector<Camera*> cameras;
        object->GetComponents<Camera>(cameras);
        for (Camera* camera : cameras)
        {
            // A tagged object can hold several cameras, some of them disabled, so the first usable
            // one is taken rather than the first found.
            if (camera->IsActiveAndEnabled())
                return camera;
        }
    }
    return nullptr;
}

} // namespace

Camera* Camera::Main()
{
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    // A world without this service has no listed camera, so there is no main one either.
    const EnabledCameras* enabled = world->GetServices().Find<EnabledCameras>();
    if (enabled == nullptr)
        return nullptr;
    // The tag is read now, so a camera retagged while enabled is seen at once. Only when two
    // enabled cameras carry the tag does their place in the hierarchy decide.
    Camera* found = nullptr;
    for (Camera* camera : enabled->cameras)
    {
        // Being listed is not enough: the enabled state is asked again here, along with the tag.
        if (!camera->IsActiveAndEnabled() || !camera->GetGameObject().CompareTag(MAIN_CAMERA_TAG))
            continue;
        // The list is in enabling order, so it cannot rank two matches; the scene walk starts
        // afresh and its answer replaces the one found here.
        if (found != nullptr)
            return FirstMainInHierarchy(*world);
        found = camera;
    }
    return found;
}

void Camera::OnEnabled()
{
    std::vector<Camera*>& cameras = GetWorld().GetServices().Get<EnabledCameras>().cameras;
    // A camera is listed once even if this runs twice. A duplicate would look to Main like a
    // second main camera and send it on the slow scene walk.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end())
        cameras.push_back(this);
}

void Camera::OnDisabled()
{
    if (EnabledCameras* enabled = GetWorld().GetServices().Find<EnabledCameras>())
        std::erase(enabled->cameras, this);
}

Rect Camera::PixelRect() const
{
    const Vector2 screen = Screen::Size();
    // For example, a rect of (0.5, 0, 0.5, 1) on a 1920 by 1080 screen gives x 960, y 0, width 960
    // and height 1080: the right half.
    return Rect(rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y);
}

float Camera::Aspect() const
{
    const Rect pixels = PixelRect();
    // Width over height, so 960 by 1080 gives about 0.89. A view without height counts as square,
    // which avoids a division by zero.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

Vector2 Camera::ScreenToViewportPoint(const Vector2& screenPoint) const
{
    const Rect pixels = PixelRect();
    // An empty view divides by 1 instead of 0. Results are not clamped: with a view 960 wide
    // starting at x 960, pixel 1440 gives 0.5 and pixel 480 gives -0.5.
    const float w = pixels.width != 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height != 0.0f ? pixels.height : 1.0f;
    return Vector2((screenPoint.x - pixels.x) / w, (screenPoint.y - pixels.y) / h);
}

Vector3 Camera::ViewportToCameraSpace(const Vector2& viewportPoint, float distance) const
{
    // Viewport 0..1 becomes -1..1 with 0 at the centre of the view.
    const float ndcX = viewportPoint.x * 2.0f - 1.0f;
    const float ndcY = viewportPoint.y * 2.0f - 1.0f;
    if (orthographic)
    {
        // Without perspective the sideways offset does not depend on the distance.
        return Vector3(ndcX * orthographicSize * Aspect(), ndcY * orthographicSize, distance);
    }
    // Half the view's height at distance 1. At 60 degrees it is about 0.577, so the top edge
    // (viewport y 1) at distance 10 lies about 5.77 above the axis.
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return Vector3(ndcX * tanHalf * Aspect() * distance, ndcY * tanHalf * distance, distance);
}

Ray Camera::ViewportPointToRay(const Vector2& viewportPoint) const
{
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.GetRotation();
    const Vector3 position = transform.GetPosition();
    const Vector3 nearPoint = ViewportToCameraSpace(viewportPoint, nearClipPlane);
    // Orthographic rays are parallel: the viewport position moves the origin, and the direction is
    // the camera's forward.
    if (orthographic)
        return Ray(position + rotation * nearPoint, rotation * Vector3::Forward());
    // A perspective ray starts on the near plane, pointing away from the eye.
    return Ray(position + rotation * nearPoint, rotation * nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const
{
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const
{
    const Transform& transform = GetTransform();
    // Undoes the translation first, then the rotation. The object's scale plays no part, as in
    // WorldToCameraMatrix.
    const Vector3 local =
        Quaternion::Inverse(transform.GetRotation()) * (worldPoint - transform.GetPosition());
    if (orthographic)
    {
        const float halfW = orthographicSize * Aspect();
        // The reverse of ViewportToCameraSpace: with a size of 5, a local y of 2.5 is 0.5 of the
        // way up and gives viewport y 0.75.
        return Vector3((local.x / halfW + 1.0f) * 0.5f, (local.y / orthographicSize + 1.0f) * 0.5f, local.z);
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float z = local.z;
    // Only the divisor is moved off zero, keeping its side of the camera plane; the returned z is
    // the real one.
    if (std::fabs(z) < MIN_DEPTH)
        z = z < 0.0f ? -MIN_DEPTH : MIN_DEPTH;
    const float ndcX = local.x / (z * tanHalf * Aspect());
    const float ndcY = local.y / (z * tanHalf);
    // Behind the camera the negative divisor mirrors x and y through the centre, so they can still
    // fall within 0..1. Callers have to look at the sign of z to tell such points apart.
    return Vector3((ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, local.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const
{
    const Vector3 viewport = WorldToViewportPoint(worldPoint);
    const Rect pixels = PixelRect();
    return Vector3(pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const
{
    const Transform& transform = GetTransform();
    // The viewport z is used as the distance along forward, which makes this the inverse of
    // WorldToViewportPoint. In perspective a z of 0 gives the camera's own position whatever x and
    // y are.
    const Vector3 local = ViewportToCameraSpace(Vector2(viewportPoint.x, viewportPoint.y), viewportPoint.z);
    return transform.GetPosition() + transform.GetRotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const
{
    const Vector2 viewport = ScreenToViewportPoint(Vector2(screenPoint.x, screenPoint.y));
    return ViewportToWorldPoint(Vector3(viewport.x, viewport.y, screenPoint.z));
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& transform = GetTransform();
    // Unit scale is passed in place of the object's, so a scaled object does not stretch the view.
    return Matrix4x4::TRS(transform.GetPosition(), transform.GetRotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    Matrix4x4 m = Matrix4x4::Zero();
    const float n = nearClipPlane;
    const float f = farClipPlane;
    // Equal clip planes would divide by zero, so the range falls back to 1.
    const float depthRange = f - n != 0.0f ? f - n : 1.0f;
    if (orthographic)
    {
        const float halfH = orthographicSize != 0.0f ? orthographicSize : 1.0f;
        const float halfW = halfH * Aspect();
        m.m[0][0] = 1.0f / halfW;
        m.m[1][1] = 1.0f / halfH;
        // With the offset in the next line, z = n gives (2n - f - n) / (f - n) = -1 and z = f
        // gives 1.
        m.m[2][2] = 2.0f / depthRange;
        m.m[2][3] = -(f + n) / depthRange;
        m.m[3][3] = 1.0f;
        return m;
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    m.m[0][0] = 1.0f / (tanHalf * Aspect());
    m.m[1][1] = 1.0f / tanHalf;
    // With the offset in the next line, z = n comes out as -n and z = f as f; divided by w, which
    // is z, they become -1 and 1.
    m.m[2][2] = (f + n) / depthRange;
    m.m[2][3] = -2.0f * f * n / depthRange;
    // Copies camera z into w, so the later division by w shrinks things with distance. It is
    // positive because forward is +z.
    m.m[3][2] = 1.0f;
    return m;
}

void Camera::Reflect(TypeBuilder<Camera>& type)
{
    type.Name("Engine.Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor", &Camera::backgroundColor);
}

} // namespace Engine
