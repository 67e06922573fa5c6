/*
 * Turns pointer, selection and interactability changes into one visual state and tints a graphic
 * to show it. The event handlers record a flag (pointerInside, pointerDown, hasSelection) and then
 * call EvaluateAndTransition, which works the state out anew and hands it to DoStateTransition.
 * The selection itself belongs to the EventSystem: Select asks for it, and hasSelection follows
 * through OnSelect and OnDeselect. The flags keep changing while the control is not interactable,
 * but the resulting state is then Disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace Engine
{

void Selectable::SetInteractable(bool value)
{
    if (interactable == value)
        return;
    // Changed before the selection is dropped, so a transition triggered by deselecting already
    // sees the new value.
    interactable = value;
    if (!interactable)
    {
        if (EventSystem* eventSystem = EventSystem::Current();
            eventSystem != nullptr && eventSystem->GetCurrentSelectedGameObject() == &GetGameObject())
        {
            eventSystem->SetSelectedGameObject(nullptr);
        }
    }
    if (IsActiveAndEnabled())
        EvaluateAndTransition();
}

bool Selectable::IsInteractable() const
{
    // Before creation only the control's own switch counts; the canvas groups are not consulted.
    return interactable && (!IsCreated() || CanvasGroup::AllowsInteraction(GetGameObject()));
}

// The first match wins. A control that is both held and selected shows Pressed, and it stays
// Pressed when the pointer slides off, because pointerInside is not looked at while pointerDown is
// set.
Selectable::SelectionState Selectable::GetCurrentSelectionState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown)
        return SelectionState::Pressed;
    if (hasSelection)
        return SelectionState::Selected;
    if (pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::GetTargetGraphic() const
{
    if (Graphic* graphic = targetGraphic.Get())
        return graphic;
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    // Recorded before the early returns, so GetShownState is right even without a tint or a
    // graphic.
    shownState = state;
    if (transition != Transition::ColorTint)
        return;
    Graphic* graphic = GetTargetGraphic();
    if (graphic == nullptr)
        return;
    Color tint = colors.normalColor;
    switch (state)
    {
    case SelectionState::Normal:
        tint = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        tint = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = colors.pressedColor;
        break;
    case SelectionState::Selected:
        tint = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        tint = colors.disabledColor;
        break;
    }
    graphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::EvaluateAndTransition(bool instant)
{
    if (!IsActiveAndEnabled())
        return;
    DoStateTransition(GetCurrentSelectionState(), instant);
}

void Selectable::Select()
{
    EventSystem* eventSystem = EventSystem::Current();
    // A request made while the event system is already changing the selection is dropped, so
    // selection changes do not nest.
    if (eventSystem == nullptr || eventSystem->IsAlreadySelecting())
        return;
    eventSystem->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    // Selecting comes before the pressed flag, so the last transition of this call is the one to
    // Pressed.
    if (IsInteractable())
        Select();
    pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&)
{
    hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&)
{
    hasSelection = false;
    EvaluateAndTransition();
}

void Selectable::OnCreated() {}

void Selectable::OnEnabled()
{
    EventSystem* eventSystem = EventSystem::Current();
    // OnDisabled cleared the flag, so it is read again from the event system, which may already
    // hold this object as selected.
    hasSelection = eventSystem != nullptr && eventSystem->GetCurrentSelectedGameObject() == &GetGameObject();
    EvaluateAndTransition(true);
}

void Selectable::OnDisabled()
{
    // EvaluateAndTransition does nothing on an inactive control, so the flags, shown state and
    // tint are put back to normal by hand, without a fade.
    pointerInside = false;
    pointerDown = false;
    hasSelection = false;
    shownState = SelectionState::Normal;
    if (transition == Transition::ColorTint)
    {
        if (Graphic* graphic = GetTargetGraphic())
            graphic->CrossFadeColor(colors.normalColor * colors.colorMultiplier, 0.0f, true, true);
    }
}

void Selectable::OnCanvasGroupChanged()
{
    EvaluateAndTransition();
}

void Selectable::Reflect(TypeBuilder<Selectable>& type)
{
    // The choice labels stand in the order of the Transition values, 0 and 1.
    type.Name("Engine.Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Choices({"none", "colour tint"})
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

} // namespace Engine
