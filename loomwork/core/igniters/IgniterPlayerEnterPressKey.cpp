/*
 * The trigger callbacks record whether the player is inside and which object it is; the frame
 * check reads both when the key goes down.
 */
#include "loomwork/core/igniters/IgniterPlayerEnterPressKey.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"

namespace Loomwork::Core
{

void IgniterPlayerEnterPressKey::OnFrame()
{
    if (playerInside && Engine::Input::GetKeyDown(keyCode))
        ExecuteTrigger(player.Get());
}

void IgniterPlayerEnterPressKey::OnTriggerEnter(Engine::Collider& other)
{
    if (!IsColliderPlayer(other))
        return;
    playerInside = true;
    // Taken again at each entry, so the invoker is the object that entered last.
    player = &other.GetGameObject();
}

void IgniterPlayerEnterPressKey::OnTriggerExit(Engine::Collider& other)
{
    // Only the flag is cleared; the old reference stays but is not read until the next entry
    // replaces it.
    if (IsColliderPlayer(other))
        playerInside = false;
}

void IgniterPlayerEnterPressKey::Reflect(Engine::TypeBuilder<IgniterPlayerEnterPressKey>& type)
{
    type.Name("Loomwork.Core.IgniterPlayerEnterPressKey")
        .Base<Igniter>()
        .Field("keyCode", &IgniterPlayerEnterPressKey::keyCode);
}

} // namespace Loomwork::Core
