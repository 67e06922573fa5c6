/*
 * On a key release, casts a ray from the hook camera through the mouse and fires if this object is
 * hit first.
 */
#include "loomwork/core/igniters/IgniterCursorRaycast.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/igniters/CursorRay.h"
#include "loomwork/core/igniters/IgniterSupport.h"

namespace Loomwork::Core
{

void IgniterCursorRaycast::OnFrame()
{
    // Tested first, so the raycast is paid for only in frames where the key goes up.
    if (!Engine::Input::GetKeyUp(key))
        return;
    const Hooks::HookCamera* hook = Hooks::HookCamera::Instance();
    if (hook == nullptr)
        return;
    Engine::GameObject* hit = ObjectUnderCursor(hook->GetGameObject().GetComponent<Engine::Camera>());
    // Also covers a miss: a null hit never equals this object's address.
    if (hit != &GetGameObject())
        return;
    // Written before firing, so that what the trigger starts can read the hit object.
    StoreObject(storeCollider, hit, &GetGameObject());
    ExecuteTrigger();
}

void IgniterCursorRaycast::Reflect(Engine::TypeBuilder<IgniterCursorRaycast>& type)
{
    type.Name("Loomwork.Core.IgniterCursorRaycast")
        .Base<Igniter>()
        .Field("key", &IgniterCursorRaycast::key)
        .Range(0, 511)
        .Field("storeCollider", &IgniterCursorRaycast::storeCollider);
}

} // namespace Loomwork::Core
