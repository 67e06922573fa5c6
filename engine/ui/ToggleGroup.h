#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine
{

class Toggle;
template <class T> class TypeBuilder;

// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff one
// of them is always on (the "any on" rule): the on toggle cannot be clicked off.
class ToggleGroup : public Component
{
    ENGINE_COMPONENT(ToggleGroup, Component)

public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff and with none on, turns the first one on; with several on, keeps
    // only the first.
    void EnsureValidState();

    void OnFirstFrame() override { EnsureValidState(); }

    static void Reflect(TypeBuilder<ToggleGroup>& type);

private:
    std::vector<Ref<Toggle>> toggles;
};

} // namespace Engine
