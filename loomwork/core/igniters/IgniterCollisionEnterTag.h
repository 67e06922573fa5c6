#pragma once

#include "loomwork/core/igniters/CollisionIgniter.h"

namespace Loomwork::Core
{

// Fires when a physical collision begins with an object carrying `withTag`, after writing the
// store variables; the other object is the invoker.
class IgniterCollisionEnterTag : public TagCollisionIgniter
{
    ENGINE_COMPONENT(IgniterCollisionEnterTag, TagCollisionIgniter)

public:
    IgniterCollisionEnterTag() : TagCollisionIgniter(Moment::Begins) {}

    static void Reflect(Engine::TypeBuilder<IgniterCollisionEnterTag>& type)
    {
        type.Name("Loomwork.Core.IgniterCollisionEnterTag");
        ReflectFields(type);
    }
};

} // namespace Loomwork::Core
