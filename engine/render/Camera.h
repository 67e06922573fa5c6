#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A view into the scene: where it looks from (its transform; it looks along its forward axis)
// and how it projects. Nothing is drawn here; the renderer and the pointer code read it.
// Screen points are pixels with the origin at the bottom left; the z of a screen point is the
// distance in front of the camera along its forward axis.
class Camera : public Component
{
    ENGINE_COMPONENT(Camera, Component)

public:
    static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the vertical extent of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    // The part of the screen the camera draws into, as fractions of the screen.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Cameras draw in ascending depth.
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};

    // The enabled camera of the current world tagged "MainCamera" (the first in hierarchy order
    // when there are several), or nullptr.
    static Camera* Main();

    // The camera's part of the screen in pixels.
    Rect PixelRect() const;
    float Aspect() const;

    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const
    {
        return ScreenPointToRay(Vector2(screenPoint.x, screenPoint.y));
    }
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;
    // z is the distance in front of the camera; negative for points behind it.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    // The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector2 ScreenToViewportPoint(const Vector2& screenPoint) const;

    // World to camera space (x right, y up, z forward), scale ignored.
    Matrix4x4 WorldToCameraMatrix() const;
    // Camera space to clip space, depth mapped to -1 (near) .. 1 (far).
    Matrix4x4 ProjectionMatrix() const;

    static void Reflect(TypeBuilder<Camera>& type);

protected:
    // Cameras keep a list of the enabled ones in their world, so Main looks through a few
    // cameras rather than the whole scene; a subclass that overrides these calls them.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Camera-space point at a viewport position and distance along forward.
    Vector3 ViewportToCameraSpace(const Vector2& viewportPoint, float distance) const;
};

} // namespace Engine
