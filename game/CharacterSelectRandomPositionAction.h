#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "game/CreatureSpawner.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Quillmark
{

// Writes a wander point of its spawner (a 3-vector) into a variable, for a following move to go
// to. Without a spawner it changes nothing and the list goes on a frame later.
class CharacterSelectRandomPositionAction : public Loomwork::Core::IAction
{
    ENGINE_COMPONENT(CharacterSelectRandomPositionAction, Loomwork::Core::IAction)

public:
    Engine::Ref<CreatureSpawner> creatureSpawner;
    Loomwork::Variables::VariableProperty variable;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<CharacterSelectRandomPositionAction>& type);
};

} // namespace Quillmark
