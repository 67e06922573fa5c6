#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Destroys the target object (with its children) at the end of the frame.
class ActionDestroy : public IAction
{
    ENGINE_COMPONENT(ActionDestroy, IAction)

public:
    TargetGameObject target;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionDestroy>& type);
};

} // namespace Loomwork::Core
