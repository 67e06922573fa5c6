/*
 * Registers the game's reflected types, then the analytics methods that event hooks can bind by
 * name.
 */
#include "game/GameRulesTypes.h"

#include "engine/reflection/Reflect.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/AnalyticsManager.h"
#include "game/LogEventAction.h"

namespace Quillmark
{

void RegisterGameRulesTypes()
{
    Engine::RegisterTypes<AnalyticsManager, LogEventAction>();
    AnalyticsManager::RegisterBindableMethods();
}

} // namespace Quillmark
