#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/HelperVariables.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Variables
{

// Writes into `assignToVariable` the live object of the list nearest to (or farthest from) the
// object `to` resolves to; of equally distant ones the earlier element wins. With no list, no
// reference object or no live element the variable is left as it is.
class ActionListVariableSelect : public Core::IAction
{
    ENGINE_COMPONENT(ActionListVariableSelect, Core::IAction)

public:
    enum class Select : int32_t
    {
        Nearest = 0,
        Farthest = 1
    };

    HelperListVariable fromListVariables;
    Select select = Select::Nearest;
    Core::TargetGameObject to{Core::TargetGameObject::Target::Invoker};
    VariableProperty assignToVariable;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionListVariableSelect>& type);
};

} // namespace Loomwork::Variables
