#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/characters/TargetCharacter.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/StringProperty.h"

namespace Loomwork::Characters
{

// Makes the target character jump, with its own jump force or `jumpForce`, and waits for the jump
// routine (timed). No character: nothing to do, the list goes on.
class ActionCharacterJump : public Core::IAction
{
    ENGINE_COMPONENT(ActionCharacterJump, Core::IAction)

public:
    Core::TargetCharacter target{Core::TargetCharacter::Target::Player};
    bool overrideJumpForce = false;
    float jumpForce = 10.0f; // units per second, upwards

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCharacterJump>& type);
};

// Loads a scene as the only scene (as ActionLoadScene does, by a name listed in scenes.json) and
// has the new scene's player stand at `playerPosition`, turned by `playerRotation`. An unknown
// name loads nothing, leaves no placement pending and logs an error.
class ActionLoadScenePlayer : public Core::IAction
{
    ENGINE_COMPONENT(ActionLoadScenePlayer, Core::IAction)

public:
    Variables::StringProperty sceneName{std::string()};
    Engine::Vector3 playerPosition;
    Engine::Quaternion playerRotation = Engine::Quaternion::Identity();

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionLoadScenePlayer>& type);
};

} // namespace Loomwork::Characters
