#pragma once

#include "engine/events/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A control that raises onClick when clicked with the left button or submitted while selected.
// A submit shows the pressed look at once and returns to the current state after the fade
// duration of real time.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Button, Selectable)

public:
    Event<> onClick;

    // Raises onClick when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    // Pressed look, then back after the fade duration (real time).
    void FlashPressed();
};

} // namespace Engine
