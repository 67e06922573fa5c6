/*
 * Splits a clause into a test and a run, which the caller invokes in that order. CheckConditions
 * hands the question to the conditions list, and ExecuteActions hands the same target and
 * parameters to the Actions component. ExecuteActions does not repeat the test, so calling it
 * alone runs the actions unconditionally.
 */
#include "loomwork/core/conditions/Clause.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace Loomwork::Core
{

bool Clause::CheckConditions(const Target& target, const Parameters& parameters)
{
    onCheckConditions.Invoke();
    IConditionsList* list = conditionsList.Get();
    if (list == nullptr)
    {
        Engine::Log::Error(
            fmt::format("Clause '{}' has no conditions list; its actions do not run", description), this);
        return false;
    }
    return list->Check(target, parameters);
}

void Clause::ExecuteActions(const Target& target, const Parameters& parameters)
{
    Actions* chosen = actions.Get();
    if (chosen == nullptr)
        return;
    // Raised only when there are actions to run, whereas onCheckConditions fires even without a
    // conditions list.
    onExecuteActions.Invoke();
    chosen->Execute(target, parameters);
}

void Clause::Reflect(Engine::TypeBuilder<Clause>& type)
{
    type.Name("Loomwork.Core.Clause")
        .Field("description", &Clause::description)
        .Field("conditionsList", &Clause::conditionsList)
        .Field("actions", &Clause::actions)
        .Field("isExpanded", &Clause::isExpanded)
        .Field("onCheckConditions", &Clause::onCheckConditions)
        .Field("onExecuteActions", &Clause::onExecuteActions);
}

} // namespace Loomwork::Core
