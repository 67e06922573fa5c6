/*
 * Turns left clicks and submits into onClick through Press, which raises nothing while the button
 * is inactive or not interactable. A submit also flashes the pressed look and has UISystem end it
 * after a delay.
 */
#include "engine/ui/Button.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace Engine
{

void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(BaseEventData&)
{
    Press();
    // A listener of onClick may just have disabled the button, so the test from Press is repeated
    // before the flash.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    FlashPressed();
}

void Button::FlashPressed()
{
    DoStateTransition(SelectionState::Pressed, true);
    UISystem* ui = GetWorld().GetSystem<UISystem>();
    // Without a UISystem nothing could end the flash later, so the current look returns at once.
    if (ui == nullptr)
    {
        DoStateTransition(GetCurrentSelectionState(), true);
        return;
    }
    Ref<Button> self(this);
    ui->After(*this, colors.fadeDuration,
              [self]
              {
                  if (Button* button = self.Get())
                      button->DoStateTransition(button->GetCurrentSelectionState(), true);
              });
}

void Button::Reflect(TypeBuilder<Button>& type)
{
    type.Name("Engine.Button").Base<Selectable>().Field("onClick", &Button::onClick);
}

} // namespace Engine
