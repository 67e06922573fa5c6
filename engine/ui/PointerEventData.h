#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Engine
{

class Camera;

// The running state of one pointer: the mouse buttons (ids -1 left, -2 right, -3 middle) or a
// finger (its id, 0 and up). Objects are held weakly: one destroyed between frames reads empty.
class PointerEventData : public BaseEventData
{
public:
    enum class InputButton : int
    {
        Left = 0,
        Right = 1,
        Middle = 2
    };

    static constexpr int MOUSE_LEFT_ID = -1;
    static constexpr int MOUSE_RIGHT_ID = -2;
    static constexpr int MOUSE_MIDDLE_ID = -3;

    using BaseEventData::BaseEventData;

    int pointerId = MOUSE_LEFT_ID;
    InputButton button = InputButton::Left;
    Vector2 position;
    // Movement since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;

    // What the pointer is over, and everything above it that got an enter event.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (the down handler, or failing that the click handler).
    Ref<GameObject> pointerPress;
    // The object actually under the pointer at the press.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerClick;
    Ref<GameObject> pointerDrag;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    // Real time of the last press, for counting double clicks.
    double clickTime = 0.0;

    // The cameras of the current and the press raycasts (nullptr for overlay UI).
    Camera* GetEnterEventCamera() const;
    Camera* GetPressEventCamera() const;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }
};

} // namespace Engine
