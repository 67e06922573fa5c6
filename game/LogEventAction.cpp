/*
 * Passes the configured event name to the analytics manager and finishes within the same call.
 */
#include "game/LogEventAction.h"

#include <stdexcept>

#include "game/AnalyticsManager.h"

namespace Quillmark
{

bool LogEventAction::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    if (eventName.empty())
        throw std::invalid_argument(MSG_EMPTY_EVENT);
    // Without a manager the event is dropped and the action still returns true, as it does when
    // the manager itself drops it.
    if (AnalyticsManager* manager = AnalyticsManager::Instance())
        manager->LogEvent(eventName);
    return true;
}

void LogEventAction::Reflect(Engine::TypeBuilder<LogEventAction>& type)
{
    type.Name("Quillmark.LogEventAction")
        .Base<Loomwork::Core::IAction>()
        .Field("eventName", &LogEventAction::eventName);
}

} // namespace Quillmark
