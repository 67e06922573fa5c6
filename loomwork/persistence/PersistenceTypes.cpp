/*
 * Hands the persistence types to the engine's registry in two batches: first the manager, provider
 * types and stored records, then the components built on them.
 */
#include "loomwork/persistence/PersistenceTypes.h"

#include "loomwork/persistence/ActionCurrentProfile.h"
#include "loomwork/persistence/ActionDeleteProfile.h"
#include "loomwork/persistence/ActionLoadGame.h"
#include "loomwork/persistence/ActionLoadLastGame.h"
#include "loomwork/persistence/ActionSaveGame.h"
#include "loomwork/persistence/ConditionHasSaveGame.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/GameProfileUI.h"
#include "loomwork/persistence/IDataProvider.h"
#include "loomwork/persistence/IgniterOnLoad.h"
#include "loomwork/persistence/IgniterOnSave.h"
#include "loomwork/persistence/KeysData.h"
#include "loomwork/persistence/RememberActive.h"
#include "loomwork/persistence/RememberTransform.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/persistence/SavesData.h"
#include "loomwork/persistence/ScenesData.h"

namespace Loomwork::Core
{

// Types are named by hand as template arguments, so a new one registered here needs its header
// included above and its own entry, as does a nested Memory struct beside its component.
void RegisterPersistenceTypes()
{
    // SavesData and KeysData are absent because only their nested structs declare Reflect;
    // ScenesData declares its own and is itself the saved record.
    Engine::RegisterTypes<IDataProvider, DataProviderDefault, SaveLoadManager, SavesData::Profile,
                          KeysData::Data, ScenesData>();
    // The designers' save controls and the remembering components.
    Engine::RegisterTypes<RememberBase, RememberTransform, RememberTransform::Memory, RememberActive,
                          RememberActive::Memory, ActionSaveGame, ActionLoadGame, ActionLoadLastGame,
                          ActionDeleteProfile, ActionCurrentProfile, ConditionHasSaveGame, IgniterOnSave,
                          IgniterOnLoad, GameProfileUI>();
}

} // namespace Loomwork::Core
