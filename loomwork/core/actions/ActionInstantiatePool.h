#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Core
{

// Takes a copy of an object or template from the pool and places it, active, at a place (its
// offset read in the reference's own axes) with the place's rotation.
class ActionInstantiatePool : public IAction
{
    ENGINE_COMPONENT(ActionInstantiatePool, IAction)

public:
    TargetGameObject prefab;
    TargetPosition initLocation;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionInstantiatePool>& type);
};

} // namespace Loomwork::Core
