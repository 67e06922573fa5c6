#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Quillmark
{

// Stands in the world beside one creature: brings it back a random while after it died, and
// picks the points it wanders to, inside a circle round the spawner.
class CreatureSpawner : public Engine::Component
{
    ENGINE_COMPONENT(CreatureSpawner, Engine::Component)

public:
    // Only the ground is what a wander point lands on: rocks, trees and the characters
    // themselves would lift it off the floor the creature walks on.
    static constexpr std::uint32_t WANDER_GROUND_LAYERS = 1u << 0;
    // The height the wander point's ray starts from, looking straight down.
    static constexpr float WANDER_RAY_HEIGHT = 100.0f;

    Engine::Vector2 _respawnDelayRange; // seconds of game time, the two ends in either order
    Engine::Ref<Engine::GameObject> _creatureGameObject;
    float _walkableAreaRadius = 5.0f; // world units

    // Called by the dying creature: starts the respawn.
    void OnCreatureDied();
    // A point on the ground inside the wander area, in world space.
    Engine::Vector3 SelectRandomPositionInsideWalkableArea() const;

    static void Reflect(Engine::TypeBuilder<CreatureSpawner>& type);

private:
    Engine::Routine SpawnCreatureInstructions();
};

} // namespace Quillmark
