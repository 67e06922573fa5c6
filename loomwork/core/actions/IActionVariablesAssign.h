#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/HelperVariables.h"
#include "loomwork/variables/VariableValue.h"

namespace Loomwork::Core
{

// Writes a new value into a variable. Where the value comes from is `valueFrom`, but only the
// kinds that can take an object's name, the object itself or its position honour the sources
// other than the constant: the others always write their constant.
class IActionVariablesAssign : public IAction
{
    ENGINE_COMPONENT(IActionVariablesAssign, IAction)

public:
    enum class ValueFrom : int32_t
    {
        Player = 0,
        Invoker = 1,
        Constant = 2,
        GlobalVariable = 3,
        LocalVariable = 4,
        ListVariable = 5
    };

    ValueFrom valueFrom = ValueFrom::Constant;
    Variables::HelperGlobalVariable global;
    Variables::HelperLocalVariable local;
    Variables::HelperGetListVariable list;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;
    virtual void ExecuteAssignement(Engine::GameObject* target) = 0;

    static void Reflect(Engine::TypeBuilder<IActionVariablesAssign>& type);

protected:
    IActionVariablesAssign() = default;

    using ObjectValue = Variables::VariableValue (*)(Engine::GameObject* source);

    // The value `valueFrom` names, for the kinds that honour every source: `fromObject` of the
    // player or the invoker (which may be empty), the constant, or a variable's value unchanged. A
    // missing player is an error, thrown so the list stops with it and the destination keeps its
    // value.
    Variables::VariableValue SourcedValue(Engine::GameObject* invoker,
                                          const Variables::VariableValue& constant,
                                          ObjectValue fromObject) const;
};

} // namespace Loomwork::Core
