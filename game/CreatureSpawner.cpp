#include "game/CreatureSpawner.h"

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/Waits.h"

namespace Quillmark
{

void CreatureSpawner::OnCreatureDied()
{
    StartRoutine(SpawnCreatureInstructions());
}

Engine::Routine CreatureSpawner::SpawnCreatureInstructions()
{
    const float delay = Engine::Random::Range(_respawnDelayRange.x, _respawnDelayRange.y);
    Engine::WaitSeconds wait{delay};
    co_yield std::move(wait);
    if (Engine::GameObject* creature = _creatureGameObject.Get())
        creature->SetActive(true);
}

Engine::Vector3 CreatureSpawner::SelectRandomPositionInsideWalkableArea() const
{
    const Engine::Vector2 offset = Engine::Random::InsideUnitCircle() * _walkableAreaRadius;
    const Engine::Vector3 spawner = GetTransform().GetPosition();
    // The ray is cast round the world's origin and the spawner's position added to what it hits:
    // on level ground that is a point of the floor within the radius round the spawner.
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast(Engine::Vector3(offset.x, WANDER_RAY_HEIGHT, offset.y),
                                 Engine::Vector3::Down(), hit, Engine::Physics::INFINITY_DISTANCE,
                                 WANDER_GROUND_LAYERS))
        return hit.point + spawner;
    return spawner;
}

void CreatureSpawner::Reflect(Engine::TypeBuilder<CreatureSpawner>& type)
{
    type.Name("Quillmark.CreatureSpawner")
        .Field("_respawnDelayRange", &CreatureSpawner::_respawnDelayRange)
        .Field("_creatureGameObject", &CreatureSpawner::_creatureGameObject)
        .Field("_walkableAreaRadius", &CreatureSpawner::_walkableAreaRadius)
        .AtLeast(0);
}

} // namespace Quillmark
