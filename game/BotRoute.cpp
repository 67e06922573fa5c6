/*
 * Describes BotRoute to the reflection system: its type name and two bounded fields.
 */
#include "game/BotRoute.h"

namespace Quillmark
{

void BotRoute::Reflect(Engine::TypeBuilder<BotRoute>& type)
{
    // Each Range belongs to the Field before it; both minimums exclude zero.
    type.Name("Quillmark.BotRoute")
        .Field("reachDistance", &BotRoute::reachDistance)
        .Range(0.1, 100)
        .Field("secondsPerWaypoint", &BotRoute::secondsPerWaypoint)
        .Range(0.1, 3600);
}

} // namespace Quillmark
