#include "loomwork/persistence/ActionLoadLastGame.h"

#include "loomwork/persistence/LoadCompletion.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

Engine::Routine ActionLoadLastGame::Execute(Target target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    complete = false;
    SaveLoadManager* manager = SaveLoadManager::Instance();
    // Without a saved profile the manager never calls back: waiting would hold the list (and, in
    // the foreground, every other foreground list) for the rest of the session.
    if (manager == nullptr || manager->GetSavesCount() == 0)
    {
        co_yield 0;
        co_return;
    }
    const Engine::Ref<ActionLoadLastGame> self(this);
    manager->LoadLast(MarkComplete(self));
    Engine::WaitUntil until = UntilComplete(self);
    co_yield std::move(until);
    co_yield 0;
}

void ActionLoadLastGame::Reflect(Engine::TypeBuilder<ActionLoadLastGame>& type)
{
    type.Name("Loomwork.Core.ActionLoadLastGame").Base<IAction>();
}

} // namespace Loomwork::Core
