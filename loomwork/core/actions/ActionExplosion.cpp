/*
 * Collects the colliders around a centre and gives each rigid body behind them one explosion
 * impulse. The search radius is also the radius of the force, so both cover the same sphere.
 */
#include "loomwork/core/actions/ActionExplosion.h"

#include <algorithm>

#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace Loomwork::Core
{

bool ActionExplosion::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const Engine::Vector3 center = useActionPosition ? GetGameObject().GetTransform().GetPosition()
                                                     : position.GetPosition(invoker.Get());
    // The list is a member so that its storage can be reused. It must be emptied first, or bodies
    // pushed in an earlier run would be skipped.
    pushed.clear();
    for (Engine::Collider* collider : search.Around(center, radius, Engine::ALL_LAYERS))
    {
        if (collider->isTrigger)
            continue;
        Engine::Rigidbody* body = collider->GetAttachedRigidbody();
        // A body with three solid colliders in range is recorded at the first and skipped at the
        // other two, so it gets one impulse, not three.
        if (body == nullptr || std::find(pushed.begin(), pushed.end(), body) != pushed.end())
            continue;
        pushed.push_back(body);
        body->AddExplosionForce(force, center, radius, 0.0f, Engine::ForceMode::Impulse);
    }
    return true;
}

void ActionExplosion::Reflect(Engine::TypeBuilder<ActionExplosion>& type)
{
    type.Name("Loomwork.Core.ActionExplosion")
        .Base<IAction>()
        .Field("useActionPosition", &ActionExplosion::useActionPosition)
        .Field("position", &ActionExplosion::position)
        .Field("radius", &ActionExplosion::radius)
        .AtLeast(0)
        .Field("force", &ActionExplosion::force);
}

} // namespace Loomwork::Core
