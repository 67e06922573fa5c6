/*
 * Asks SaveLoadManager to save one profile, then yields for a frame; unlike loading, it waits for
 * no completion callback.
 */
#include "loomwork/persistence/ActionSaveGame.h"

#include "engine/routines/Waits.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

Engine::Routine ActionSaveGame::Execute(Target target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Without a manager nothing is saved, but the frame's wait still takes place.
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->Save(useCurrentProfile ? manager->GetCurrentProfile() : selectProfile);
    co_yield Engine::WaitFrame{};
    co_yield 0;
}

void ActionSaveGame::Reflect(Engine::TypeBuilder<ActionSaveGame>& type)
{
    type.Name("Loomwork.Core.ActionSaveGame")
        .Base<IAction>()
        .Field("useCurrentProfile", &ActionSaveGame::useCurrentProfile)
        .Field("selectProfile", &ActionSaveGame::selectProfile);
}

} // namespace Loomwork::Core
