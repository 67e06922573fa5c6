/*
 * Passes the start of a contact to the shared contact routine with a tag as filter, and registers
 * the fields under their content names.
 */
#include "loomwork/core/igniters/IgniterCollisionEnterTag.h"

#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCollisionEnterTag::OnCollisionEnter(const Engine::Collision& collision)
{
    // The collider half of the filter stays null; the tag is passed by address.
    IgniteOnContact(*this, collision, {nullptr, &withTag}, storeSelf, storeCollider);
}

void IgniterCollisionEnterTag::Reflect(Engine::TypeBuilder<IgniterCollisionEnterTag>& type)
{
    type.Name("Loomwork.Core.IgniterCollisionEnterTag")
        .Base<Igniter>()
        .Field("withTag", &IgniterCollisionEnterTag::withTag)
        .Field("storeSelf", &IgniterCollisionEnterTag::storeSelf)
        .Field("storeCollider", &IgniterCollisionEnterTag::storeCollider);
}

} // namespace Loomwork::Core
