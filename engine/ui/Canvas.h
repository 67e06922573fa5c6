#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasRenderMode.h"

namespace Engine
{

class Camera;
class CanvasGroup;
class Graphic;
class RectTransform;
template <class T> class TypeBuilder;

// The root of a piece of UI. Its enabled switch hides and mutes everything below it without
// deactivating the objects. A root canvas in a screen-space mode sizes and places its own
// RectTransform from the screen (and the camera); in world space it stays where it is put.
class Canvas : public Component
{
    ENGINE_COMPONENT(Canvas, Component)

public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera of camera-space and world-space canvases; a world-space canvas without one uses
    // the main camera for pointer events, a camera-space one without one acts as an overlay.
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Higher draws (and is hit) in front.
    int sortingOrder = 0;
    // A nested canvas sorts with its own order instead of its root's.
    bool overrideSorting = false;
    float referencePixelsPerUnit = 100.0f;

    float GetScaleFactor() const { return scaleFactor; }
    // Screen-space canvases only; the canvas scaler sets it every frame when present.
    void SetScaleFactor(float value);

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas();
    // Enabled here and on every canvas above, and active.
    bool IsVisible() const;
    // The sorting order that counts for raycasts and drawing.
    int GetEffectiveSortingOrder() const;
    RenderMode GetEffectiveRenderMode() const;
    // The camera that turns screen points into rays for this canvas; nullptr for overlays.
    Camera* GetEventCamera() const;

    RectTransform* GetRectTransform() const;

    // Places a root canvas from the screen size and its camera. Done every frame by the UI system
    // and when the canvas is enabled.
    void UpdateCanvas();

    // The canvas's graphics in draw order (back to front), without those of nested canvases.
    // Rebuilt when the UI hierarchy changed since the last call.
    struct Entry
    {
        Graphic* graphic;
        // The nearest canvas group above (or on) the graphic, for ray blocking.
        CanvasGroup* group;
    };
    const std::vector<Entry>& OrderedGraphics();

    void OnEnabled() override;
    void OnDisabled() override;

    static void Reflect(TypeBuilder<Canvas>& type);

private:
    void Collect(GameObject& object, CanvasGroup* group);

    std::vector<Entry> ordered;
    std::uint64_t orderedVersion = 0;
    float scaleFactor = 1.0f;
};

} // namespace Engine
