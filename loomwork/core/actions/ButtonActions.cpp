/*
 * Turns pointer clicks and submits into onClick calls through Press, which checks that the control
 * can be used. A submit also forces the pressed look and starts a routine that later restores
 * whatever state the control is then in.
 */
#include "loomwork/core/actions/ButtonActions.h"

#include "engine/routines/Waits.h"
#include "engine/ui/PointerEventData.h"
#include "loomwork/core/services/EventSystemManager.h"

namespace Loomwork::Core
{

void ButtonActions::OnCreated()
{
    Selectable::OnCreated();
    // The base class sets itself up first; the event system is then woken as part of creating the
    // button.
    EventSystemManager::Wakeup();
}

void ButtonActions::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke(&GetGameObject());
}

void ButtonActions::OnPointerClick(Engine::PointerEventData& eventData)
{
    if (eventData.button != Engine::PointerEventData::InputButton::Left)
        return;
    Press();
}

void ButtonActions::OnSubmit(Engine::BaseEventData&)
{
    Press();
    // Checked again because an onClick handler may have just disabled the control, which should
    // then not show the pressed look.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, true);
    StartRoutine(FinishPress(Engine::Ref<ButtonActions>(this), colors.fadeDuration));
}

// Static with a weak reference, so a button destroyed during the wait is simply skipped. The wait
// uses real time, so the pressed look also ends while the game's time scale is 0.
Engine::Routine ButtonActions::FinishPress(Engine::Ref<ButtonActions> self, float seconds)
{
    co_yield Engine::WaitRealSeconds{seconds};
    if (ButtonActions* button = self.Get())
        button->DoStateTransition(button->GetCurrentSelectionState(), true);
}

void ButtonActions::Reflect(Engine::TypeBuilder<ButtonActions>& type)
{
    type.Name("Loomwork.Core.ButtonActions")
        .Base<Engine::Selectable>()
        .Field("actions", &ButtonActions::actions)
        .Field("onClick", &ButtonActions::onClick)
        // The list is a designer's note only: a click runs what onClick calls and nothing else.
        .ContentWarning("actions",
                        [](const ButtonActions& button) -> std::string
                        {
                            // Silent when no list is noted or onClick already has a stored call;
                            // it warns only about a noted list with an empty hook.
                            if (!button.actions || !button.onClick.persistentCalls.empty())
                            {
                                return {};
                            }
                            return "a click runs only what onClick calls, and onClick calls nothing; add "
                                   "{\"target\": {\"ref\": \"<the list's id>\"}, \"method\": \"Execute\"} to "
                                   "onClick";
                        });
}

} // namespace Loomwork::Core
