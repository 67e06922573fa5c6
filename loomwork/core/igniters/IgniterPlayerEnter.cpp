/*
 * Filters trigger volume entries down to the player's collider and fires with that collider's
 * object.
 */
#include "loomwork/core/igniters/IgniterPlayerEnter.h"

#include "engine/physics/Collider.h"

namespace Loomwork::Core
{

void IgniterPlayerEnter::OnTriggerEnter(Engine::Collider& other)
{
    if (IsColliderPlayer(other))
        ExecuteTrigger(&other.GetGameObject());
}

} // namespace Loomwork::Core
