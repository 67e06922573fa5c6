#pragma once

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Raises a designer-bound hook: the calls it holds run, then any listeners added in code.
class ActionMethods : public IAction
{
    ENGINE_COMPONENT(ActionMethods, IAction)

public:
    Engine::EventHook<> events;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionMethods>& type);
};

} // namespace Loomwork::Core
