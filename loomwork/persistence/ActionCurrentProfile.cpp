/*
 * Hands the action's profile number to SaveLoadManager in a single immediate step, with no
 * waiting.
 */
#include "loomwork/persistence/ActionCurrentProfile.h"

#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

bool ActionCurrentProfile::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Without a manager the profile stays unchanged and the action still returns true.
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->SetCurrentProfile(profile);
    return true;
}

void ActionCurrentProfile::Reflect(Engine::TypeBuilder<ActionCurrentProfile>& type)
{
    type.Name("Loomwork.Core.ActionCurrentProfile")
        .Base<IAction>()
        .Field("profile", &ActionCurrentProfile::profile);
}

} // namespace Loomwork::Core
