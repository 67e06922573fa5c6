#pragma once

#include <vector>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ColliderSearch.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Engine
{
class Rigidbody;
}

namespace Loomwork::Core
{

// Pushes every rigid body whose solid collider overlaps a sphere away from its centre, as an
// impulse that falls off with the distance (the engine's explosion force, no upward lift). The
// centre is the action's own object, or `position` when `useActionPosition` is off. Each body is
// pushed once, however many of its colliders are in range.
class ActionExplosion : public IAction
{
    ENGINE_COMPONENT(ActionExplosion, IAction)

public:
    bool useActionPosition = true;
    TargetPosition position{TargetPosition::Target::Invoker};
    float radius = 5.0f; // metres
    float force = 10.0f;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionExplosion>& type);

private:
    ColliderSearch search;
    std::vector<Engine::Rigidbody*> pushed;
};

} // namespace Loomwork::Core
