/*
 * Passes the end of a contact to the shared contact routine with a tag as filter, and registers
 * the fields under their content names.
 */
#include "loomwork/core/igniters/IgniterCollisionExitTag.h"

#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionExitTag::OnCollisionExit(const Engine::Collision& collision)
{
    // Only the tag half of the filter is filled; the collider half stays null.
    IgniteOnContact(*this, collision, {nullptr, &withTag}, storeSelf, storeCollider);
}

void IgniterCollisionExitTag::Reflect(Engine::TypeBuilder<IgniterCollisionExitTag>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionExitTag")
        .Base<Igniter>()
        .Field("withTag", &IgniterCollisionExitTag::withTag)
        .Field("storeSelf", &IgniterCollisionExitTag::storeSelf)
        .Field("storeCollider", &IgniterCollisionExitTag::storeCollider);
}

} // namespace Loomwork::Core
