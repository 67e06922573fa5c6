#pragma once

namespace Engine
{

class BaseEventData;
class PointerEventData;

// The events of the UI event system. A component receives one by implementing its interface;
// only enabled components of active objects are called.
// Pointer events go to the object under the pointer or the nearest ancestor with a handler
// (enter and exit go to every object on the way), drag events to the object that took the drag,
// select, deselect, submit and cancel to the selected object.

struct IEventSystemHandler
{
    virtual ~IEventSystemHandler() = default;
};

struct IPointerEnterHandler : virtual IEventSystemHandler
{
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler
{
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler
{
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler
{
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler
{
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press to the object that would take a drag, before any drag begins.
struct IInitializePotentialDragHandler : virtual IEventSystemHandler
{
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler
{
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler
{
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler
{
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Sent to the object under the pointer when a drag is released over it.
struct IDropHandler : virtual IEventSystemHandler
{
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler
{
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler
{
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler
{
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
// Every frame, to the selected object.
struct IUpdateSelectedHandler : virtual IEventSystemHandler
{
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler
{
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
struct ICancelHandler : virtual IEventSystemHandler
{
    virtual void OnCancel(BaseEventData& eventData) = 0;
};

} // namespace Engine
