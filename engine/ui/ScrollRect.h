#pragma once

#include "engine/events/EventHook.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Engine
{

class RectTransform;
template <class T> class TypeBuilder;

// A window onto content larger than itself (a scroll list): dragging or the wheel moves the
// content inside the viewport (the scroll rect's own rectangle when none is set). Clamped and
// elastic movement keep the content covering the viewport; unrestricted lets it go anywhere.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
    ENGINE_COMPONENT(ScrollRect, Component)

public:
    enum class MovementType : int
    {
        Unrestricted = 0,
        Elastic = 1,
        Clamped = 2
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1.0f;
    // A designer hook raised with the new normalized position.
    EventHook<Vector2> onValueChanged;

    // 0 shows the content's start (left / bottom), 1 its end (right / top).
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    void SetHorizontalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<ScrollRect>& type);

private:
    RectTransform* GetViewport() const;
    // Content and viewport bounds in the viewport's space.
    bool GetBounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const;
    // Moves the content to an anchored position, clamped when the movement type asks for it.
    void SetContentPosition(Vector2 position);
    Vector2 ClampOffset(Vector2 position) const;

    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    bool dragging = false;
};

} // namespace Engine
