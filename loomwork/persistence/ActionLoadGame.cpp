/*
 * Starts a load through SaveLoadManager and holds the action list until the completion callback
 * has come; without a manager it ends at once.
 */
#include "loomwork/persistence/ActionLoadGame.h"

#include "loomwork/persistence/LoadCompletion.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

Engine::Routine ActionLoadGame::Execute(Target target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Cleared before Load, so that a finished earlier run does not end this wait and a callback
    // arriving during Load is not wiped out.
    complete = false;
    SaveLoadManager* manager = SaveLoadManager::Instance();
    if (manager == nullptr)
    {
        co_yield 0;
        co_return;
    }
    const Engine::Ref<ActionLoadGame> self(this);
    manager->Load(useCurrentProfile ? manager->GetCurrentProfile() : selectProfile, MarkComplete(self));
    Engine::WaitUntil until = UntilComplete(self);
    co_yield std::move(until);
    co_yield 0;
}

void ActionLoadGame::Reflect(Engine::TypeBuilder<ActionLoadGame>& type)
{
    type.Name("Loomwork.Core.ActionLoadGame")
        .Base<IAction>()
        .Field("useCurrentProfile", &ActionLoadGame::useCurrentProfile)
        .Field("selectProfile", &ActionLoadGame::selectProfile);
}

} // namespace Loomwork::Core
