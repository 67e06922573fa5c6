/*
 * Runs two list actions: one makes a character jump, the other loads a scene and leaves a
 * placement for its player. In both, InstantExecute returns true when there is nothing to do, and
 * otherwise leaves the work to the Execute routine. Execute looks its inputs up again instead of
 * relying on the earlier check, and both routines finish by yielding 0, which lets the list go on.
 */
#include "loomwork/characters/ActionCharacterJump.h"

#include "engine/routines/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/World.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/PlayerCharacter.h"
#include "loomwork/core/actions/ActionLoadScene.h"

namespace Loomwork::Characters
{

bool ActionCharacterJump::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    return target.GetCharacter(invoker.Get()) == nullptr;
}

Engine::Routine ActionCharacterJump::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (Character* jumper = target.GetCharacter(invoker.Get()))
    {
        // Without the override the force comes from the character's own locomotion settings, read
        // at the moment of the jump.
        const float force = overrideJumpForce ? jumpForce : jumper->characterLocomotion.jumpForce;
        Engine::Routine jump = jumper->DelayJump(0.0f, force);
        // Yielding the jump routine makes this one wait for it; the final yield of 0 comes after.
        co_yield std::move(jump);
    }
    co_yield 0;
}

void ActionCharacterJump::Reflect(Engine::TypeBuilder<ActionCharacterJump>& type)
{
    type.Name("Loomwork.Characters.ActionCharacterJump")
        .Base<Core::IAction>()
        .Field("target", &ActionCharacterJump::target)
        .Field("overrideJumpForce", &ActionCharacterJump::overrideJumpForce)
        .Field("jumpForce", &ActionCharacterJump::jumpForce);
}

bool ActionLoadScenePlayer::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The negation makes an unknown name finish here, while a known one goes on to Execute.
    return !Core::ActionLoadScene::IsKnownScene(GetGameObject(), sceneName.GetValue(invoker.Get()));
}

Engine::Routine ActionLoadScenePlayer::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const std::string name = sceneName.GetValue(invoker.Get());
    // The name is evaluated afresh, so it may differ from the one InstantExecute checked and is
    // tested again before any placement is stored.
    if (Core::ActionLoadScene::IsKnownScene(GetGameObject(), name))
    {
        // The placement is static, so it outlives the scene this action belongs to, and it is
        // stored before LoadScene so that it is already there for whatever the load creates.
        PlayerCharacter::ON_LOAD_SCENE_DATA = CharacterOnLoadSceneData(playerPosition, playerRotation);
        // A scene whose file has problems does not load: no placement is left for a later one.
        if (GetWorld().GetSceneManager().LoadScene(name, Engine::LoadSceneMode::Single) == nullptr)
            PlayerCharacter::ON_LOAD_SCENE_DATA = CharacterOnLoadSceneData();
        // Reached after a failed load as well, which therefore also waits a frame before the list
        // goes on.
        co_yield Engine::WaitFrame{};
    }
    co_yield 0;
}

void ActionLoadScenePlayer::Reflect(Engine::TypeBuilder<ActionLoadScenePlayer>& type)
{
    type.Name("Loomwork.Characters.ActionLoadScenePlayer")
        .Base<Core::IAction>()
        .Field("sceneName", &ActionLoadScenePlayer::sceneName)
        .Field("playerPosition", &ActionLoadScenePlayer::playerPosition)
        .Field("playerRotation", &ActionLoadScenePlayer::playerRotation);
}

} // namespace Loomwork::Characters
