#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Copies an object or template at a place (its offset read in the reference's own axes) with
// the place's rotation, and writes the copy into `storeInstance`. No original, no copy.
class ActionInstantiate : public IAction
{
    ENGINE_COMPONENT(ActionInstantiate, IAction)

public:
    TargetGameObject prefab;
    TargetPosition initLocation;
    Variables::VariableProperty storeInstance;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionInstantiate>& type);
};

} // namespace Loomwork::Core
