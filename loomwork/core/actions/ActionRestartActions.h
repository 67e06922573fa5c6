#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Sends its list back to the first action, one frame later: it produces the smallest 32-bit
// integer, which takes any position below zero.
class ActionRestartActions : public IAction
{
    ENGINE_COMPONENT(ActionRestartActions, IAction)

public:
    static constexpr int RESTART_OFFSET = -2147483647 - 1;

    using IAction::Execute;
    Engine::Routine Execute(Target target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionRestartActions>& type);
};

} // namespace Loomwork::Core
