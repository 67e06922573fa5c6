#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/characters/PlayerCharacter.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Characters
{

// Switches how the player steers; the smoothing state carries over into the new scheme.
class ActionPlayerMovementInput : public Core::IAction
{
    ENGINE_COMPONENT(ActionPlayerMovementInput, Core::IAction)

public:
    PlayerCharacter::INPUT_TYPE inputType = PlayerCharacter::INPUT_TYPE::Directional;
    PlayerCharacter::MOUSE_BUTTON mouseButton = PlayerCharacter::MOUSE_BUTTON::LeftClick;
    bool invertAxis = false;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionPlayerMovementInput>& type);
};

} // namespace Loomwork::Characters
