#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Calls the bindable method of that name (one taking nothing) on every component of the target
// object that has one. Components without it, and names nothing registers, are passed over.
class ActionSendMessage : public IAction
{
    ENGINE_COMPONENT(ActionSendMessage, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    std::string method = "MyMethod";

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionSendMessage>& type);
};

} // namespace Loomwork::Core
