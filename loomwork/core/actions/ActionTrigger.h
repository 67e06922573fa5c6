#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/triggers/Trigger.h"

namespace Loomwork::Core
{

// Runs a trigger as its igniters would, with this list's invoker and no extra values.
class ActionTrigger : public IAction
{
    ENGINE_COMPONENT(ActionTrigger, IAction)

public:
    Engine::Ref<Core::Trigger> trigger;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionTrigger>& type);
};

} // namespace Loomwork::Core
