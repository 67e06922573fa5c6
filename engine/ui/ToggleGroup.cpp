/*
 * Keeps a list of registered toggles and switches the others off when one reports that it is on.
 * Toggle calls in when it is enabled, disabled or changed, and the group writes back into the
 * toggles. Loops that can fire callbacks run over a copy of the list, since a callback may change
 * the membership.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/reflection/Reflect.h"
#include "engine/ui/Toggle.h"

namespace Engine
{

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    const Ref<Toggle> ref(&toggle);
    // A toggle may register more than once, from SetGroup and OnEnabled, but is listed once.
    if (std::find(toggles.begin(), toggles.end(), ref) == toggles.end())
        toggles.push_back(ref);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    std::erase(toggles, Ref<Toggle>(&toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback)
{
    // Copy: turning a toggle off may unregister or register others.
    const std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& ref : members)
    {
        Toggle* other = ref.Get();
        if (other == nullptr || other == &toggle || !other->IsOn())
            continue;
        // Written directly instead of through Set, so the keep-one-on rule plays no part.
        other->isOn = false;
        other->PlayEffect(other->toggleTransition == Toggle::ToggleTransition::None);
        if (sendCallback)
            other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& ref : toggles)
    {
        if (ref && ref->IsOn())
            on.push_back(ref.Get());
    }
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const
{
    for (const Ref<Toggle>& ref : toggles)
    {
        if (ref && ref->IsOn())
            return ref.Get();
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool old = allowSwitchOff;
    // With the rule in force, Set would turn the last toggle back on. Callbacks fired by the loop
    // see the flag as true.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = toggles;
    for (const Ref<Toggle>& ref : members)
    {
        if (Toggle* toggle = ref.Get())
            toggle->Set(false, sendCallback);
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState()
{
    // Dead references go first, so front() below is a live toggle. "First" means the earliest
    // registered.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty())
    {
        toggles.front()->SetIsOn(true);
        return;
    }
    if (Toggle* first = GetFirstActiveToggle())
        NotifyToggleOn(*first);
}

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& type)
{
    type.Name("Engine.ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

} // namespace Engine
