#pragma once

#include "engine/events/EventHook.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine
{

class Graphic;
template <class T> class TypeBuilder;

// An on/off control. A click or submit flips it; in a group the group keeps it exclusive. The
// `graphic` (a check mark) is shown while on, fading unless toggleTransition is None.
// onValueChanged fires only when the value really changes; it is a designer hook, whose calls
// without an argument of their own receive the new value.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
    ENGINE_COMPONENT(Toggle, Selectable)

public:
    enum class ToggleTransition : int
    {
        None = 0,
        Fade = 1
    };

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    EventHook<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* GetGroup() const { return group.Get(); }
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    void OnEnabled() override;
    void OnDisabled() override;

    static void Reflect(TypeBuilder<Toggle>& type);

private:
    friend class ToggleGroup;

    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);

    Ref<ToggleGroup> group;
    bool isOn = false;
};

} // namespace Engine
