/*
 * Passes the start of a contact to the shared contact routine with a collider as filter, and
 * registers the fields under their content names.
 */
#include "loomwork/core/igniters/IgniterCollisionEnter.h"

#include "engine/physics/Collider.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionEnter::OnCollisionEnter(const Engine::Collision& collision)
{
    // The filter pair takes a collider first and a tag second; the tag stays null here.
    IgniteOnContact(*this, collision, {otherCollider.Get(), nullptr}, storeSelf, storeCollider);
}

void IgniterCollisionEnter::Reflect(Engine::TypeBuilder<IgniterCollisionEnter>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionEnter")
        .Base<Igniter>()
        .Field("otherCollider", &IgniterCollisionEnter::otherCollider)
        .Field("storeSelf", &IgniterCollisionEnter::storeSelf)
        .Field("storeCollider", &IgniterCollisionEnter::storeCollider);
}

} // namespace Loomwork::Core
