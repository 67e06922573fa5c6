#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"

namespace Quillmark
{

// The loop the headless walking bot follows in a world: the children of this object, in order,
// and back to the first. A waypoint counts as reached when the hero stands within reachDistance
// of it on the ground plane; the bot fails when one takes longer than secondsPerWaypoint of game
// time from the moment it became the goal. It does nothing in play; only the bot reads it.
class BotRoute : public Engine::Component
{
    ENGINE_COMPONENT(BotRoute, Engine::Component)

public:
    float reachDistance = 1.5f;       // metres
    float secondsPerWaypoint = 20.0f; // game seconds

    static void Reflect(Engine::TypeBuilder<BotRoute>& type);
};

} // namespace Quillmark
