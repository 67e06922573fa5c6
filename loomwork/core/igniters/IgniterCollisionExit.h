#pragma once

#include "loomwork/core/igniters/CollisionIgniter.h"

namespace Loomwork::Core
{

// Fires when a physical collision ends (with `otherCollider`'s object only, when set), after
// writing the store variables; the other object is the invoker.
class IgniterCollisionExit : public ColliderCollisionIgniter
{
    ENGINE_COMPONENT(IgniterCollisionExit, ColliderCollisionIgniter)

public:
    IgniterCollisionExit() : ColliderCollisionIgniter(Moment::Ends) {}

    static void Reflect(Engine::TypeBuilder<IgniterCollisionExit>& type)
    {
        type.Name("Loomwork.Core.IgniterCollisionExit");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
