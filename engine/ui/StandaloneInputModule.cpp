/*
 * Turns each frame's mouse, touch and button input into events on scene objects. Process first
 * updates the selected object, then handles either touches or the mouse, and sends submit and
 * cancel last. Each pointer has a PointerEventData record that stays in pointers between frames: a
 * raycast stores what lies under it, ProcessPress opens and closes a press, ProcessMove updates
 * the hover, and ProcessDrag uses the press state to begin and continue a drag. The steps share
 * that record, so their order decides what handlers see.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/input/InputState.h"
#include "engine/reflection/Reflect.h"
#include "engine/time/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace Engine
{

namespace
{

// Serves both ways a press can end: the release in ProcessPress, and a drag by another object in
// ProcessDrag.
void SendPointerUp(GameObject* target, PointerEventData& data)
{
    ExecuteEvents::Execute<IPointerUpHandler>(
        target, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); }, "pointer up");
}

bool ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold, bool useThreshold)
{
    if (!useThreshold)
        return true;
    // Squared lengths are compared, which saves a square root. With a threshold of 10, moving from
    // (100, 100) to (106, 108) gives 36 + 64 = 100, just enough to start.
    return (pressPosition - currentPosition).SqrMagnitude() >= threshold * threshold;
}

} // namespace

// Finds the pointer's record or makes one, and reports which it was so that callers can avoid a
// delta from a position that was never set. The record is a separate heap object, so a reference
// to it stays good when further pointers are added.
PointerEventData& StandaloneInputModule::GetPointerData(int pointerId, bool& created)
{
    auto it = pointers.find(pointerId);
    created = it == pointers.end();
    if (created)
    {
        auto data = std::make_unique<PointerEventData>(GetEventSystem());
        data->pointerId = pointerId;
        it = pointers.emplace(pointerId, std::move(data)).first;
    }
    it->second->Reset();
    return *it->second;
}

const PointerEventData* StandaloneInputModule::GetLastPointerEventData(int pointerId) const
{
    auto it = pointers.find(pointerId);
    return it != pointers.end() ? it->second.get() : nullptr;
}

// Answers from the pointer's last stored raycast and casts no new one. An unknown pointer id gives
// null.
GameObject* StandaloneInputModule::GameObjectUnderPointer(int pointerId) const
{
    const PointerEventData* data = GetLastPointerEventData(pointerId);
    return data != nullptr ? data->pointerCurrentRaycast.gameObject.Get() : nullptr;
}

bool StandaloneInputModule::IsPointerOverGameObject(int pointerId) const
{
    return GameObjectUnderPointer(pointerId) != nullptr;
}

void StandaloneInputModule::Raycast(PointerEventData& data)
{
    EventSystem* eventSystem = GetEventSystem();
    if (eventSystem == nullptr)
    {
        // Without an event system nothing can be hit, and the result of an earlier raycast must
        // not linger.
        data.pointerCurrentRaycast.Clear();
        return;
    }
    // raycastResults is a shared working list: the first hit is copied out and the list is emptied
    // for the next pointer.
    eventSystem->RaycastAll(data, raycastResults);
    data.pointerCurrentRaycast = FindFirstRaycast(raycastResults);
    raycastResults.clear();
}

void StandaloneInputModule::Process()
{
    const InputState* input = GetInput();
    EventSystem* eventSystem = GetEventSystem();
    if (input == nullptr || eventSystem == nullptr)
        return;

    // Runs ahead of the pointer events, so it goes to the object selected before this frame's
    // presses. If that object uses the event, submit and cancel are not sent this frame.
    const bool usedEvent = SendUpdateEventToSelectedObject();
    // A finger drives the touch path only; the mouse it also moves is not processed a second time.
    if (input->TouchCount() > 0 || input->MouseSimulatedByTouch())
    {
        ProcessTouchEvents(*input);
    }
    else if (input->MousePresent())
    {
        ProcessMouseEvent(*input);
    }
    if (eventSystem->sendNavigationEvents && !usedEvent)
        SendSubmitAndCancel(*input);
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    EventSystem* eventSystem = GetEventSystem();
    GameObject* selected = eventSystem != nullptr ? eventSystem->GetCurrentSelectedGameObject() : nullptr;
    if (selected == nullptr)
        return false;
    BaseEventData data(eventSystem);
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        selected, data, [](IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); },
        "update selected");
    return data.IsUsed();
}

// Relies on Process having checked the event system, which is used here without a null test.
void StandaloneInputModule::SendSubmitAndCancel(const InputState& input)
{
    EventSystem* eventSystem = GetEventSystem();
    GameObject* selected = eventSystem->GetCurrentSelectedGameObject();
    if (selected == nullptr)
        return;
    BaseEventData data(eventSystem);
    if (input.GetButtonDown(submitButton))
    {
        ExecuteEvents::Execute<ISubmitHandler>(
            selected, data, [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }, "submit");
    }
    // The submit handler may have changed the selection.
    selected = eventSystem->GetCurrentSelectedGameObject();
    if (selected != nullptr && input.GetButtonDown(cancelButton))
    {
        // One event object serves both calls, so it is reset before it carries the cancel.
        data.Reset();
        ExecuteEvents::Execute<ICancelHandler>(
            selected, data, [](ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); }, "cancel");
    }
}

void StandaloneInputModule::ProcessMouseEvent(const InputState& input)
{
    bool created = false;
    PointerEventData& left = GetPointerData(PointerEventData::MOUSE_LEFT_ID, created);
    const Vector2 position = input.MousePosition();
    // A new record has no earlier position to measure from, so its first delta is zero. Later the
    // delta is the step since the last frame: from x = 100 to x = 108 it is 8.
    left.delta = created ? Vector2::Zero() : position - left.position;
    left.position = position;
    left.scrollDelta = input.MouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    Raycast(left);

    PointerEventData& right = GetPointerData(PointerEventData::MOUSE_RIGHT_ID, created);
    PointerEventData& middle = GetPointerData(PointerEventData::MOUSE_MIDDLE_ID, created);
    // The three buttons share one mouse, so a single raycast and a single delta serve them all.
    // The copy is made before the left press is processed, because ProcessPress zeroes the delta
    // of the record it works on.
    for (PointerEventData* other : {&right, &middle})
    {
        other->delta = left.delta;
        other->position = left.position;
        other->scrollDelta = left.scrollDelta;
        other->pointerCurrentRaycast = left.pointerCurrentRaycast;
    }
    right.button = PointerEventData::InputButton::Right;
    middle.button = PointerEventData::InputButton::Middle;

    // Hover first, so an element the mouse reaches and presses in one frame is entered before it
    // is pressed.
    ProcessMove(left);
    // Only the left record tracks hover. The other buttons pass false, so one mouse does not enter
    // and leave the same object several times.
    ProcessPress(left, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), false, true);
    ProcessDrag(left);

    ProcessPress(right, input.GetMouseButtonDown(1), input.GetMouseButtonUp(1), false, false);
    ProcessDrag(right);
    ProcessPress(middle, input.GetMouseButtonDown(2), input.GetMouseButtonUp(2), false, false);
    ProcessDrag(middle);

    if (left.IsScrolling())
    {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
            left.pointerCurrentRaycast.gameObject.Get(), left,
            [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); }, "scroll");
    }
}

void StandaloneInputModule::ProcessTouchEvents(const InputState& input)
{
    for (const Touch& touch : input.Touches())
    {
        bool created = false;
        PointerEventData& data = GetPointerData(touch.fingerId, created);
        const bool pressed = touch.phase == TouchPhase::Began;
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Records outlive the touch, so a finger id used again still holds the old position.
        // Moving it to the new touch first makes the delta below zero, not the distance between
        // two separate touches.
        if (created || pressed)
            data.position = touch.position;
        data.delta = touch.position - data.position;
        data.position = touch.position;
        data.scrollDelta = Vector2::Zero();
        data.button = PointerEventData::InputButton::Left;
        if (touch.phase == TouchPhase::Canceled)
        {
            // A cancelled touch counts as released over nothing. The pressed object still gets its
            // pointer up and a running drag its end, but no object is under the finger to click or
            // drop on.
            data.pointerCurrentRaycast.Clear();
        }
        else
        {
            Raycast(data);
        }
        ProcessPress(data, pressed, released, true, true);
        // The release has already ended the hover, and ProcessMove would enter the object under
        // the lifted finger again.
        if (!released)
        {
            ProcessMove(data);
            ProcessDrag(data);
        }
    }
}

// Handles the start and the end of a press on one record. Both flags may be set in the same frame,
// in which case the press runs in full before the release. The event system must exist; Process
// checks this first.
void StandaloneInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released, bool isTouch,
                                         bool tracksHover)
{
    EventSystem* eventSystem = GetEventSystem();
    GameObject* currentOver = data.pointerCurrentRaycast.gameObject.Get();

    if (pressed)
    {
        data.eligibleForClick = true;
        // The movement that brought the pointer to the press point is not part of the press, and
        // pressPosition becomes the point from which the drag threshold is measured.
        data.delta = Vector2::Zero();
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;

        // Pressing somewhere that would not take the selection drops it.
        GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
        // Nothing is selected here. A Selectable selects itself in its OnPointerDown, which is
        // sent further down, so the old selection has to be dropped first.
        if (selectHandler != eventSystem->GetCurrentSelectedGameObject())
            eventSystem->SetSelectedGameObject(nullptr, &data);

        // Touches are pressed before ProcessMove runs, so the hover is updated here to have the
        // object entered before it is pressed.
        if (isTouch && tracksHover && data.pointerEnter.Get() != currentOver)
        {
            HandlePointerExitAndEnter(data, currentOver);
        }

        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            currentOver, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); },
            "pointer down");
        GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
        // An object that handles clicks but not pointer down still counts as the pressed one.
        if (newPressed == nullptr)
            newPressed = newClick;

        const double now = Time::RealTime();
        if (newPressed != nullptr && newPressed == data.pointerPress.Get() &&
            now - data.clickTime < multiClickTime)
        {
            ++data.clickCount;
        }
        else
        {
            data.clickCount = 1;
        }
        data.clickTime = now;

        data.pointerPress = Ref<GameObject>(newPressed);
        data.rawPointerPress = Ref<GameObject>(currentOver);
        // Kept until the release, which compares it with the click handler then under the pointer.
        data.pointerClick = Ref<GameObject>(newClick);

        GameObject* dragTarget = ExecuteEvents::GetEventHandler<IDragHandler>(currentOver);
        data.pointerDrag = Ref<GameObject>(dragTarget);
        // The drag target is told at the press, before any movement, so it can still turn off the
        // drag threshold set above.
        if (dragTarget != nullptr)
        {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                dragTarget, data,
                [](IInitializePotentialDragHandler& h, PointerEventData& d)
                { h.OnInitializePotentialDrag(d); },
                "initialize potential drag");
        }
    }

    if (released)
    {
        // The order is pointer up, click, drop, end drag. The dragging flag is still set during
        // the first three, so their handlers can tell that a drag is ending.
        SendPointerUp(data.pointerPress.Get(), data);

        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
        GameObject* pointerClick = data.pointerClick.Get();
        // A click needs the press and the release to lead to the same click handler. Pressing one
        // button and letting go over another gives no click to either.
        if (pointerClick != nullptr && pointerClick == clickHandler && data.eligibleForClick)
        {
            ExecuteEvents::Execute<IPointerClickHandler>(
                pointerClick, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); },
                "pointer click");
        }
        if (data.pointerDrag && data.dragging)
        {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(
                currentOver, data, [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); }, "drop");
        }

        // The press fields are cleared before the end drag event, while pointerDrag and dragging
        // are kept until after it because it depends on them.
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        data.pointerClick.Reset();

        if (GameObject* dragTarget = data.pointerDrag.Get(); dragTarget != nullptr && data.dragging)
        {
            ExecuteEvents::Execute<IEndDragHandler>(
                dragTarget, data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); },
                "end drag");
        }
        data.dragging = false;
        data.pointerDrag.Reset();

        if (tracksHover)
        {
            if (isTouch)
            {
                // A lifted finger hovers nothing.
                HandlePointerExitAndEnter(data, nullptr);
            }
            else if (currentOver != data.pointerEnter.Get())
            {
                // Passing null first leaves the old object completely before the new one is
                // entered.
                HandlePointerExitAndEnter(data, nullptr);
                HandlePointerExitAndEnter(data, currentOver);
            }
        }
    }
}

void StandaloneInputModule::ProcessMove(PointerEventData& data)
{
    // When the raycast hit nothing this passes null, which ends the hover.
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data)
{
    GameObject* dragTarget = data.pointerDrag.Get();
    // A pointer that rests gets no drag events, even in the middle of a drag.
    if (dragTarget == nullptr || !data.IsPointerMoving())
        return;
    const EventSystem* eventSystem = GetEventSystem();
    const float threshold =
        eventSystem != nullptr ? static_cast<float>(eventSystem->pixelDragThreshold) : 10.0f;

    // The distance is taken from the press point, not from the last frame, so a slow movement adds
    // up until it reaches the threshold.
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold))
    {
        ExecuteEvents::Execute<IBeginDragHandler>(
            dragTarget, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); },
            "begin drag");
        // Stays set until the release or a new press, so begin drag is sent once per drag. The
        // first drag event follows in this same call.
        data.dragging = true;
    }
    if (!data.dragging)
        return;
    // Once dragging, the press is over: the pressed object gets its up and no click follows.
    if (GameObject* pressed = data.pointerPress.Get(); pressed != nullptr && pressed != dragTarget)
    {
        SendPointerUp(pressed, data);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(
        dragTarget, data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); }, "drag");
}

void StandaloneInputModule::DeactivateModule()
{
    for (auto& [id, data] : pointers)
    {
        // Hovered objects are told that the pointer has left while the records still exist;
        // clearing them first would lose track of what was entered.
        HandlePointerExitAndEnter(*data, nullptr);
        (void)id;
    }
    // Pointers seen after this start with new records and so with a zero delta.
    pointers.clear();
    if (EventSystem* eventSystem = GetEventSystem())
        eventSystem->SetSelectedGameObject(nullptr);
}

void StandaloneInputModule::Reflect(TypeBuilder<StandaloneInputModule>& type)
{
    // Only the settings are registered; the pointer records are state of the running module.
    type.Name("Engine.StandaloneInputModule")
        .Base<BaseInputModule>()
        .Field("submitButton", &StandaloneInputModule::submitButton)
        .Field("cancelButton", &StandaloneInputModule::cancelButton)
        .Field("multiClickTime", &StandaloneInputModule::multiClickTime);
}

} // namespace Engine
