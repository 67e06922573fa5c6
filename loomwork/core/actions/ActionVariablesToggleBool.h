#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Writes the negation of a flag variable. A variable that is empty or holds another kind is an
// error: the list stops with it and the variable keeps its value.
class ActionVariablesToggleBool : public IAction
{
    ENGINE_COMPONENT(ActionVariablesToggleBool, IAction)

public:
    Variables::VariableProperty variable{Variables::VarType::GlobalVariable};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionVariablesToggleBool>& type);
};

} // namespace Loomwork::Core
