/*
 * Tests for a save by asking SaveLoadManager for the profile's info; the info's content is not
 * looked at.
 */
#include "loomwork/persistence/ConditionHasSaveGame.h"

#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{

bool ConditionHasSaveGame::Check(const Target& target)
{
    SaveLoadManager* manager = SaveLoadManager::Instance();
    // Without a manager the answer is the same as for a profile never saved.
    if (manager == nullptr)
        return false;
    return manager->GetProfileInfo(profile.GetInt(target.Get())).has_value();
}

void ConditionHasSaveGame::Reflect(Engine::TypeBuilder<ConditionHasSaveGame>& type)
{
    type.Name("Loomwork.Core.ConditionHasSaveGame")
        .Base<ICondition>()
        .Field("profile", &ConditionHasSaveGame::profile);
}

} // namespace Loomwork::Core
