/*
 * Passes the end of a contact to the shared contact routine with a collider as filter, and
 * registers the fields under their content names.
 */
#include "loomwork/core/igniters/IgniterCollisionExit.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionExit::OnCollisionExit(const Engine::Collision& collision)
{
    // The filter has the same form as for an enter igniter: collider set, tag null.
    IgniteOnContact(*this, collision, {otherCollider.Get(), nullptr}, storeSelf, storeCollider);
}

void IgniterCollisionExit::Reflect(Engine::TypeBuilder<IgniterCollisionExit>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionExit")
        .Base<Igniter>()
        .Field("otherCollider", &IgniterCollisionExit::otherCollider)
        .Field("storeSelf", &IgniterCollisionExit::storeSelf)
        .Field("storeCollider", &IgniterCollisionExit::storeCollider);
}

} // namespace Loomwork::Core
