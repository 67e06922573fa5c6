#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/variables/HelperVariables.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Variables
{

// Runs an action list, or a conditions component, once for every live object of a list, with
// that object as invoker, one after the other: each action list run is waited for, a conditions
// component is only interacted with. Elements added while it loops are visited too; the list's
// cursor follows the loop. Stopping it stops the running nested list and ends the loop. Its run
// state belongs to the instance, so one loop must not run in two lists at once.
class ActionListVariableLoop : public Core::IAction
{
    ENGINE_COMPONENT(ActionListVariableLoop, Core::IAction)

public:
    enum class Source : int32_t
    {
        Actions = 0,
        Conditions = 1,
        VariableWithActions = 2,
        VariableWithConditions = 3
    };

    HelperListVariable listVariables;
    Source source = Source::Actions;
    Engine::Ref<Core::Actions> actions;
    Engine::Ref<Core::Conditions> conditions;
    VariableProperty variable{VarType::LocalVariable};

    using IAction::Execute;
    Engine::Routine Execute(Target target, ActionSpan list, int index) override;
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionListVariableLoop>& type);

private:
    // What runs for each element, found once when the loop starts.
    struct Runner
    {
        Engine::Ref<Core::Actions> actions;
        Engine::Ref<Core::Conditions> conditions;
    };
    Runner FindRunner(Engine::GameObject* invoker) const;
    void OnCompleteActions() { executionComplete = true; }

    bool executionComplete = false;
    bool forceStop = false;
};

} // namespace Loomwork::Variables
