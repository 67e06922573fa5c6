#include "loomwork/persistence/PersistenceTypes.h"

#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/IDataProvider.h"
#include "loomwork/persistence/KeysData.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/persistence/SavesData.h"
#include "loomwork/persistence/ScenesData.h"

namespace Loomwork::Core
{

void RegisterPersistenceTypes()
{
    Engine::RegisterTypes<IDataProvider, DataProviderDefault, SaveLoadManager, SavesData::Profile,
                          KeysData::Data, ScenesData>();
}

} // namespace Loomwork::Core
