/*
 * Ties a saving component to the save manager: it registers on the object's first frame and hands
 * itself over on destruction. Both steps are skipped while the application is exiting.
 */
#include "loomwork/persistence/RememberBase.h"

#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

bool RememberBase::IsPlaying() const
{
    return !exitingApplication && !SaveLoadManager::IsApplicationExiting();
}

void RememberBase::OnFirstFrame()
{
    if (!IsPlaying())
        return;
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->Initialize(*this, PRIORITY, false);
}

void RememberBase::OnDestroyed()
{
    if (!IsPlaying())
        return;
    // Set before the handover, because a derived GetSaveData may consult it to decide what to
    // record.
    isDestroyed = true;
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->OnDestroyIGameSave(this);
}

void RememberBase::Reflect(Engine::TypeBuilder<RememberBase>& type)
{
    type.Name("Loomwork.Core.RememberBase").Base<GlobalID>();
}

} // namespace Loomwork::Core
