#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Loads the profile saved most recently and waits until the load is done. With no saved profile
// there is nothing to load and it finishes at once. Its run state belongs to the instance, so one
// ActionLoadLastGame must not run in two lists at once.
class ActionLoadLastGame : public IAction
{
    ENGINE_COMPONENT(ActionLoadLastGame, IAction)

public:
    bool complete = false;

    using IAction::Execute;
    Engine::Routine Execute(Target target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionLoadLastGame>& type);
};

} // namespace Loomwork::Core
