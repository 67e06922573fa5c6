#pragma once

#include "engine/events/EventHook.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A control that raises onClick when clicked with the left button or submitted while selected.
// onClick is a designer hook: its persistent calls (from content) run first, then code listeners.
// A submit shows the pressed look at once and returns to the current state after the fade
// duration of real time.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
    ENGINE_COMPONENT(Button, Selectable)

public:
    EventHook<> onClick;

    // Raises onClick when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& type);

protected:
    // Pressed look, then back after the fade duration (real time).
    void FlashPressed();
};

} // namespace Engine
