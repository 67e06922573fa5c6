#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off control. A click or submit flips it; in a group the group keeps it exclusive. The
// `graphic` (a check mark) is shown while on, fading unless toggleTransition is None.
// onValueChanged fires only when the value really changes.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    ENGINE_COMPONENT(Toggle, Selectable)

public:
    enum class ToggleTransition : int { None = 0, Fade = 1 };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* GetGroup() const { return group.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);

    Ref<ToggleGroup> group;
    bool isOn = false;
};

} // namespace Engine
