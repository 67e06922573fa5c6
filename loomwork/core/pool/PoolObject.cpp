/*
 * Limits how long an activated copy stays active: enabling starts a timed routine, and disabling
 * cancels it so that an old timer cannot cut the next activation short.
 */
#include "loomwork/core/pool/PoolObject.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"

namespace Loomwork::Pool
{

namespace
{

Engine::Routine DisableAfter(Engine::Ref<Engine::GameObject> object, float seconds)
{
    co_yield Engine::WaitSeconds{seconds};
    // Looked up again after the wait, since the object may have been destroyed meanwhile.
    if (Engine::GameObject* own = object.Get())
        own->SetActive(false);
}

} // namespace

void PoolObject::OnEnabled()
{
    disableRoutine = StartRoutine(DisableAfter(Engine::Ref<Engine::GameObject>(&GetGameObject()), duration));
}

void PoolObject::OnDisabled()
{
    if (disableRoutine)
        StopRoutine(disableRoutine);
    disableRoutine.Reset();
}

void PoolObject::Reflect(Engine::TypeBuilder<PoolObject>& type)
{
    type.Name("Loomwork.Pool.PoolObject")
        .Field("initCount", &PoolObject::initCount)
        .Field("duration", &PoolObject::duration);
}

} // namespace Loomwork::Pool
