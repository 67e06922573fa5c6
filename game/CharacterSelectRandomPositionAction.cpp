/*
 * Asks the creature spawner for a random wander point and stores it in a variable, where a later
 * action in the same list can read it as a destination.
 */
#include "game/CharacterSelectRandomPositionAction.h"

namespace Quillmark
{

bool CharacterSelectRandomPositionAction::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const CreatureSpawner* spawner = creatureSpawner.Get();
    // Returning here leaves the variable as it was, so a following move would still read the value
    // of an earlier pick.
    if (spawner == nullptr)
        return false;
    variable.Set(spawner->SelectRandomPositionInsideWalkableArea(), target.Get());
    return true;
}

void CharacterSelectRandomPositionAction::Reflect(
    Engine::TypeBuilder<CharacterSelectRandomPositionAction>& type)
{
    type.Name("Quillmark.CharacterSelectRandomPositionAction")
        .Base<Loomwork::Core::IAction>()
        .Field("creatureSpawner", &CharacterSelectRandomPositionAction::creatureSpawner)
        .Field("variable", &CharacterSelectRandomPositionAction::variable);
}

} // namespace Quillmark
