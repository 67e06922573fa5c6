#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Switches the graphics quality level to `level` (an index into the levels of
// "Settings/QualitySettings"; one outside the list is clamped to it, with a warning). Without
// `applyExpensiveSettings` only the render scale changes now; the multisample count and the
// shadow map size stay until a later switch applies them. The choice is kept in the player's
// preferences for the next run.
class ActionQualitySettings : public IAction
{
    ENGINE_COMPONENT(ActionQualitySettings, IAction)

public:
    int level = 0;
    bool applyExpensiveSettings = true;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionQualitySettings>& type);
};

} // namespace Loomwork::Core
