#pragma once

#include "loomwork/core/igniters/CollisionIgniter.h"

namespace Loomwork::Core
{

// Fires when a physical collision with an object carrying `withTag` ends, after writing the
// store variables; the other object is the invoker.
class IgniterCollisionExitTag : public TagCollisionIgniter
{
    ENGINE_COMPONENT(IgniterCollisionExitTag, TagCollisionIgniter)

public:
    IgniterCollisionExitTag() : TagCollisionIgniter(Moment::Ends) {}

    static void Reflect(Engine::TypeBuilder<IgniterCollisionExitTag>& type)
    {
        type.Name("Loomwork.Core.IgniterCollisionExitTag");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
