#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Saves the current profile, or `selectProfile` when `useCurrentProfile` is off, then lets one
// frame pass before the list goes on.
class ActionSaveGame : public IAction
{
    ENGINE_COMPONENT(ActionSaveGame, IAction)

public:
    bool useCurrentProfile = true;
    int32_t selectProfile = 1;

    using IAction::Execute;
    Engine::Routine Execute(Target target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionSaveGame>& type);
};

} // namespace Loomwork::Core
