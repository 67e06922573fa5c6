/*
 * Stores a given target before passing it on to the base trigger call.
 */
#include "loomwork/core/igniters/IgniterInvoke.h"

#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterInvoke::ExecuteTrigger(Engine::GameObject* target)
{
    // Without a target the variable keeps its earlier value.
    if (target != nullptr)
        StoreObject(storeInvoker, target, target);
    // The qualified name calls the base version; an unqualified call would recurse into this
    // override.
    Igniter::ExecuteTrigger(target);
}

void IgniterInvoke::Reflect(Engine::TypeBuilder<IgniterInvoke>& type)
{
    type.Name("Loomwork.Core.IgniterInvoke")
        .Base<Igniter>()
        .Field("storeInvoker", &IgniterInvoke::storeInvoker);
}

} // namespace Loomwork::Core
