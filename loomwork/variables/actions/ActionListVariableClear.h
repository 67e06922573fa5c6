#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/HelperVariables.h"

namespace Loomwork::Variables
{

// Removes every element of the list, or only the empty ones (an empty value, or an object or
// sprite that has been destroyed), last first; each removal raises the list's remove events.
class ActionListVariableClear : public Core::IAction
{
    ENGINE_COMPONENT(ActionListVariableClear, Core::IAction)

public:
    enum class ClearType : int32_t
    {
        ClearAll = 0,
        ClearEmpty = 1
    };

    ClearType clear = ClearType::ClearAll;
    HelperListVariable listVariables;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionListVariableClear>& type);
};

} // namespace Loomwork::Variables
