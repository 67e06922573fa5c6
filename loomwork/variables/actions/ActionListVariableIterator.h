#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/HelperVariables.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Variables
{

// Moves or reads a list's cursor: to `pointer` (clamped into the list), into `variable` as a
// number, or one step on or back (wrapping at the ends).
class ActionListVariableIterator : public Core::IAction
{
    ENGINE_COMPONENT(ActionListVariableIterator, Core::IAction)

public:
    enum class Operation : int32_t
    {
        VariableToIterator = 0,
        IteratorToVariable = 1,
        IteratorToNext = 2,
        IteratorToPrevious = 3
    };

    Operation operation = Operation::VariableToIterator;
    HelperListVariable listVariables;
    VariableProperty variable;
    NumberProperty pointer{0.0f};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionListVariableIterator>& type);
};

} // namespace Loomwork::Variables
