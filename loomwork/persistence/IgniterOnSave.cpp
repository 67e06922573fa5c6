/*
 * Connects to the save manager's `onSave` before the first frame and fires the trigger on each
 * save until destroyed.
 */
#include "loomwork/persistence/IgniterOnSave.h"

#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

void IgniterOnSave::OnFirstFrame()
{
    // Without a manager at this moment the igniter stays unconnected; it does not try again later.
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->onSave.Connect(this, &IgniterOnSave::OnSave);
}

void IgniterOnSave::OnDestroyed()
{
    // While the application quits the manager may be gone already.
    if (isExitingApplication || SaveLoadManager::IsApplicationExiting())
        return;
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->onSave.Disconnect(*this);
}

void IgniterOnSave::OnSave(int32_t profile)
{
    (void)profile;
    // Runs inside the `onSave` call, whichever profile was saved.
    ExecuteTrigger();
}

void IgniterOnSave::Reflect(Engine::TypeBuilder<IgniterOnSave>& type)
{
    type.Name("Loomwork.Core.IgniterOnSave").Base<Igniter>();
}

} // namespace Loomwork::Core
