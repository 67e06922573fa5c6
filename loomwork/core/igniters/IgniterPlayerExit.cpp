/*
 * Passes a leaving collider's object to the trigger as invoker, but only when IsColliderPlayer
 * accepts the collider.
 */
#include "loomwork/core/igniters/IgniterPlayerExit.h"

#include "engine/physics/Collider.h"

namespace Loomwork::Core
{

void IgniterPlayerExit::OnTriggerExit(Engine::Collider& other)
{
    if (IsColliderPlayer(other))
        ExecuteTrigger(&other.GetGameObject());
}

} // namespace Loomwork::Core
