/*
 * Enters the game's own component and action types in the engine's registry, followed by the
 * bindable methods of AnalyticsManager, all from one call made at setup.
 */
#include "game/GameRulesTypes.h"

#include "engine/reflection/Reflect.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/AnalyticsManager.h"
#include "game/BotRoute.h"
#include "game/CharacterSelectRandomPositionAction.h"
#include "game/CreatureSpawner.h"
#include "game/LogEventAction.h"

namespace Quillmark
{

void RegisterGameRulesTypes()
{
    Engine::RegisterTypes<AnalyticsManager, BotRoute, CreatureSpawner, CharacterSelectRandomPositionAction,
                          LogEventAction>();
    AnalyticsManager::RegisterBindableMethods();
}

} // namespace Quillmark
