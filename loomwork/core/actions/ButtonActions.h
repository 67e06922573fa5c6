#pragma once

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "loomwork/core/actions/Actions.h"

namespace Loomwork::Core
{

// A UI control whose click raises onClick with its own object; designers wire the hook to the
// Actions to run (`actions` itself is only a note for them and is never read). A submit presses
// it too and shows the pressed look for the fade duration of real time.
class ButtonActions : public Engine::Selectable,
                      public Engine::IPointerClickHandler,
                      public Engine::ISubmitHandler
{
    ENGINE_COMPONENT(ButtonActions, Engine::Selectable)

public:
    using ButtonActionsEvent = Engine::EventHook<Engine::GameObject*>;

    Engine::Ref<Actions> actions;
    ButtonActionsEvent onClick;

    // Raises onClick when the control is active and interactable.
    void Press();

    void OnCreated() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;

    static void Reflect(Engine::TypeBuilder<ButtonActions>& type);

private:
    static Engine::Routine FinishPress(Engine::Ref<ButtonActions> self, float seconds);
};

} // namespace Loomwork::Core
