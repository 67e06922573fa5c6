#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/HelperVariables.h"

namespace Loomwork::Variables
{

// Inserts the object `item` resolves to into the list, at the list reference's position. Nothing
// happens without a list or an object.
class ActionListVariableAdd : public Core::IAction
{
    ENGINE_COMPONENT(ActionListVariableAdd, Core::IAction)

public:
    HelperGetListVariable listVariables;
    Core::TargetGameObject item;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionListVariableAdd>& type);
};

} // namespace Loomwork::Variables
