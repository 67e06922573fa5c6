#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Loads the current profile, or `selectProfile` when `useCurrentProfile` is off, and waits until
// the load is done. Its run state belongs to the instance, so one ActionLoadGame must not run in
// two lists at once.
class ActionLoadGame : public IAction
{
    ENGINE_COMPONENT(ActionLoadGame, IAction)

public:
    bool useCurrentProfile = true;
    int32_t selectProfile = 1;
    bool complete = false;

    using IAction::Execute;
    Engine::Routine Execute(Target target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionLoadGame>& type);
};

} // namespace Loomwork::Core
