/*
 * Passes the two reflected fields to the engine's quality switch and reports true at once, so the
 * list goes on without a timed form.
 */
#include "loomwork/core/actions/ActionQualitySettings.h"

#include "engine/render/Quality.h"

namespace Loomwork::Core
{

bool ActionQualitySettings::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    Engine::Quality::SetLevel(level, applyExpensiveSettings);
    return true;
}

void ActionQualitySettings::Reflect(Engine::TypeBuilder<ActionQualitySettings>& type)
{
    // Renaming a member here leaves its registered string unchanged.
    type.Name("Loomwork.Core.ActionQualitySettings")
        .Base<IAction>()
        .Field("level", &ActionQualitySettings::level)
        .Field("applyExpensiveSettings", &ActionQualitySettings::applyExpensiveSettings);
}

} // namespace Loomwork::Core
