#pragma once

#include "loomwork/core/igniters/CollisionIgniter.h"

namespace Loomwork::Core
{

// Fires when a physical collision begins (with `otherCollider`'s object only, when set), after
// writing the store variables; the other object is the invoker.
class IgniterCollisionEnter : public ColliderCollisionIgniter
{
    ENGINE_COMPONENT(IgniterCollisionEnter, ColliderCollisionIgniter)

public:
    IgniterCollisionEnter() : ColliderCollisionIgniter(Moment::Begins) {}

    static void Reflect(Engine::TypeBuilder<IgniterCollisionEnter>& type)
    {
        type.Name("Loomwork.Core.IgniterCollisionEnter");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
