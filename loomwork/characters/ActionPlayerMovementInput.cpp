/*
 * Switches the player character to another input type and copies over the one setting that type
 * uses. The player is found through the HookPlayer instance, and the work is done entirely in
 * InstantExecute, which returns true on every path, so the list never waits on it.
 */
#include "loomwork/characters/ActionPlayerMovementInput.h"

#include "loomwork/core/hooks/HookPlayer.h"

namespace Loomwork::Characters
{

bool ActionPlayerMovementInput::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    Core::Hooks::HookPlayer* hook = Core::Hooks::HookPlayer::Instance();
    // Either the hook or its PlayerCharacter may be missing; both cases end in the same null and
    // leave nothing changed.
    PlayerCharacter* player = hook != nullptr ? hook->Get<PlayerCharacter>() : nullptr;
    if (player == nullptr)
        return true;
    player->inputType = inputType;
    switch (inputType)
    {
    case PlayerCharacter::INPUT_TYPE::PointAndClick:
    case PlayerCharacter::INPUT_TYPE::FollowPointer:
        // Only the pointer-driven types take the button; for the others the player's previous
        // mouseButtonMove is kept.
        player->mouseButtonMove = mouseButton;
        break;
    case PlayerCharacter::INPUT_TYPE::SideScrollX:
    case PlayerCharacter::INPUT_TYPE::SideScrollZ:
        // Likewise, invertAxis is written for the side-scrolling types alone.
        player->invertAxis = invertAxis;
        break;
    default:
        break;
    }
    return true;
}

void ActionPlayerMovementInput::Reflect(Engine::TypeBuilder<ActionPlayerMovementInput>& type)
{
    type.Name("Loomwork.Characters.ActionPlayerMovementInput")
        .Base<Core::IAction>()
        .Field("inputType", &ActionPlayerMovementInput::inputType)
        .Choices(
            {"pointAndClick", "directional", "followPointer", "sideScrollX", "sideScrollZ", "tankControl"})
        .Field("mouseButton", &ActionPlayerMovementInput::mouseButton)
        .Field("invertAxis", &ActionPlayerMovementInput::invertAxis);
}

} // namespace Loomwork::Characters
