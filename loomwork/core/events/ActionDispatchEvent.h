#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Dispatches a named event with the list's invoker; instant.
class ActionDispatchEvent : public IAction
{
    ENGINE_COMPONENT(ActionDispatchEvent, IAction)

public:
    std::string eventName = "my-event";

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionDispatchEvent>& type);
};

} // namespace Loomwork::Core
