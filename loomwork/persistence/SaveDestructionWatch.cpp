/*
 * Passes each destroyed component that implements IGameSave to the save manager last given to
 * Watch, and does nothing while that reference yields null.
 */
#include "loomwork/persistence/SaveDestructionWatch.h"

#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

void SaveDestructionWatch::Watch(SaveLoadManager& saveManager)
{
    manager = Engine::Ref<SaveLoadManager>(&saveManager);
}

void SaveDestructionWatch::OnComponentDestroyed(Engine::Component& component)
{
    SaveLoadManager* saveManager = manager.Get();
    if (saveManager == nullptr)
        return;
    // Other components give null here and are ignored.
    if (auto* gameSave = dynamic_cast<IGameSave*>(&component))
        saveManager->OnGameSaveDestroyed(*gameSave);
}

} // namespace Loomwork::Core
