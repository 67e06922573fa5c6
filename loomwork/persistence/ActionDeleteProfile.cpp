/*
 * Asks SaveLoadManager to delete the profile with the action's own number, whichever profile is
 * current.
 */
#include "loomwork/persistence/ActionDeleteProfile.h"

#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

bool ActionDeleteProfile::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Without a manager nothing is deleted and the action still returns true.
    if (SaveLoadManager* manager = SaveLoadManager::Instance())
        manager->DeleteProfile(profile);
    return true;
}

void ActionDeleteProfile::Reflect(Engine::TypeBuilder<ActionDeleteProfile>& type)
{
    type.Name("Loomwork.Core.ActionDeleteProfile")
        .Base<IAction>()
        .Field("profile", &ActionDeleteProfile::profile);
}

} // namespace Loomwork::Core
