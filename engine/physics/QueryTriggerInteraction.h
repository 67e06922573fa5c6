#pragma once

namespace Engine
{

// Whether a query reports trigger volumes. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction : int
{
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

} // namespace Engine
