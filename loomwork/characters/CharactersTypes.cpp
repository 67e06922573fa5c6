/*
 * Registers the module's types with the engine's reflection in one call. The engine's animation
 * types go in first, the module's own follow in two batches, and the event methods of
 * CharacterAnimatorEvents come last.
 */
#include "loomwork/characters/CharactersTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "loomwork/characters/ActionCharacterJump.h"
#include "loomwork/characters/ActionCharacterMoveTo.h"
#include "loomwork/characters/ActionPlayerMovementInput.h"
#include "loomwork/characters/AnimationClipGroup.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharacterAnimator.h"
#include "loomwork/characters/CharacterAnimatorEvents.h"
#include "loomwork/characters/CharacterLocomotion.h"
#include "loomwork/characters/CharacterSaveData.h"
#include "loomwork/characters/CharacterState.h"
#include "loomwork/characters/NavigationMarker.h"
#include "loomwork/characters/PlayerCharacter.h"
#include "loomwork/characters/TargetCharacter.h"
#include "loomwork/characters/TouchStick.h"
#include "loomwork/characters/TouchStickManager.h"

namespace Loomwork::Characters
{

void RegisterCharactersTypes()
{
    // Comes before the module's own types, so the animation types are already registered when
    // those are entered.
    Engine::RegisterAnimationTypes();
    Engine::RegisterTypes<CharacterState, AnimationClipGroup, CharacterLocomotion, CharacterSaveData,
                          Character, CharacterAnimator, CharacterAnimatorEvents, NavigationMarker,
                          Core::TargetCharacter>();
    Engine::RegisterTypes<PlayerCharacter, TouchStick, TouchStickManager, ActionPlayerMovementInput,
                          ActionCharacterMoveTo, ActionCharacterJump, ActionLoadScenePlayer>();
    // Enters methods rather than a type, and runs once CharacterAnimatorEvents itself has been
    // registered in the first batch above.
    CharacterAnimatorEvents::RegisterEventMethods();
}

} // namespace Loomwork::Characters
