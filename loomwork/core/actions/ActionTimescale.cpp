/*
 * Both actions finish inside InstantExecute: one writes a property's value to the shared time
 * manager, the other passes a quit request to the world.
 */
#include "loomwork/core/actions/ActionTimescale.h"

#include "engine/world/World.h"
#include "loomwork/core/services/TimeManager.h"

namespace Loomwork::Core
{

bool ActionTimescale::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // Without a manager the property is not read and the list goes on.
    if (TimeManager* manager = TimeManager::Instance())
        manager->SetTimeScale(timeScale.GetValue(invoker.Get()), TimeManager::LAYER_DEFAULT);
    return true;
}

void ActionTimescale::Reflect(Engine::TypeBuilder<ActionTimescale>& type)
{
    type.Name("Loomwork.Core.ActionTimescale")
        .Base<IAction>()
        .Field("timeScale", &ActionTimescale::timeScale);
}

bool ActionQuit::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    GetWorld().RequestQuit();
    return true;
}

} // namespace Loomwork::Core
