#include "loomwork/persistence/IgniterOnLoad.h"

#include "engine/routines/Waits.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

void IgniterOnLoad::OnFirstFrame()
{
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->onLoad.Connect(this, &IgniterOnLoad::OnLoad);
}

void IgniterOnLoad::OnDestroyed()
{
    // While the application quits the manager may be gone already.
    if (isExitingApplication || SaveLoadManager::IsApplicationExiting())
        return;
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->onLoad.Disconnect(*this);
}

void IgniterOnLoad::OnLoad(int32_t profile)
{
    (void)profile;
    // An inactive trigger would ignore the call anyway, and an inactive object runs no routines.
    if (!GetGameObject().IsActiveInHierarchy())
        return;
    // The wait runs on the igniter itself, so an igniter destroyed within that frame never fires.
    StartRoutine(FireNextFrame());
}

Engine::Routine IgniterOnLoad::FireNextFrame()
{
    co_yield Engine::WaitFrame{};
    ExecuteTrigger();
}

void IgniterOnLoad::Reflect(Engine::TypeBuilder<IgniterOnLoad>& type)
{
    type.Name("Loomwork.Core.IgniterOnLoad").Base<Igniter>();
}

} // namespace Loomwork::Core
