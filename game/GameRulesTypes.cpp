#include "game/GameRulesTypes.h"

#include "engine/reflection/Reflect.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/AnalyticsManager.h"
#include "game/BotRoute.h"
#include "game/LogEventAction.h"

namespace Quillmark
{

void RegisterGameRulesTypes()
{
    Engine::RegisterTypes<AnalyticsManager, BotRoute, LogEventAction>();
    AnalyticsManager::RegisterBindableMethods();
}

} // namespace Quillmark
