#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/HelperVariables.h"

namespace Loomwork::Variables
{

// Removes the element at the list reference's position, when the list has any.
class ActionListVariableRemove : public Core::IAction
{
    ENGINE_COMPONENT(ActionListVariableRemove, Core::IAction)

public:
    HelperGetListVariable listVariables;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionListVariableRemove>& type);
};

} // namespace Loomwork::Variables
