/*
 * Holds an on/off value and keeps it in step with an optional group and check mark. Clicks and
 * submits go through InternalToggle to Set, which stores the value, lets the group object or
 * switch the others off, then fades the mark and fires the callback. A toggle is registered with
 * its group only while active and enabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine
{

void Toggle::SetGroup(ToggleGroup* newGroup)
{
    if (ToggleGroup* old = group.Get(); old != nullptr && old != newGroup)
        old->UnregisterToggle(*this);
    // An inactive toggle only remembers the group; OnEnabled registers it later.
    group = Ref<ToggleGroup>(newGroup);
    if (newGroup != nullptr && IsActiveAndEnabled())
    {
        newGroup->RegisterToggle(*this);
        if (isOn)
            newGroup->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback)
{
    const bool old = isOn;
    // Stored before the group is asked, so AnyTogglesOn below already sees this toggle with its
    // new value.
    isOn = value;
    ToggleGroup* owner = group.Get();
    if (owner != nullptr && IsActiveAndEnabled())
    {
        // The last toggle on in a group that must keep one on stays on.
        if (!isOn && !owner->allowSwitchOff && !owner->AnyTogglesOn())
            isOn = true;
        // The others are switched off, and their callbacks run, before this toggle's own callback.
        if (isOn && !old)
            owner->NotifyToggleOn(*this, sendCallback);
    }
    // Also ends here when the group forced the toggle back on, so a refused switch-off fires
    // nothing.
    if (isOn == old)
        return;
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback)
        onValueChanged.Invoke(isOn);
}

void Toggle::InternalToggle()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn);
}

void Toggle::PlayEffect(bool instant)
{
    if (Graphic* mark = graphic.Get())
        mark->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&)
{
    InternalToggle();
}

void Toggle::OnEnabled()
{
    Selectable::OnEnabled();
    if (ToggleGroup* owner = group.Get())
    {
        owner->RegisterToggle(*this);
        if (isOn)
            owner->NotifyToggleOn(*this);
    }
    // Shows the stored state at once; fading is for changes made while enabled.
    PlayEffect(true);
}

void Toggle::OnDisabled()
{
    if (ToggleGroup* owner = group.Get())
        owner->UnregisterToggle(*this);
    Selectable::OnDisabled();
}

void Toggle::Reflect(TypeBuilder<Toggle>& type)
{
    type.Name("Engine.Toggle")
        .Base<Selectable>()
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Choices({"none", "fade"})
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("isOn", &Toggle::isOn)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

} // namespace Engine
