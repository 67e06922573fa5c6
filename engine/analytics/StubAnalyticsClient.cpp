/*
 * Records logged events in memory and completes prerequisite checks at a moment the test controls.
 */
#include "engine/analytics/StubAnalyticsClient.h"

namespace Engine
{

AnalyticsCheckPtr StubAnalyticsClient::StartPrerequisiteCheck()
{
    ++checksStarted;
    auto check = std::make_shared<AnalyticsCheck>();
    if (resolveAtOnce)
        check->Complete(status);
    else
        pending.push_back(check);
    return check;
}

void StubAnalyticsClient::ResolveCheck()
{
    // The callers of StartPrerequisiteCheck hold the same objects, so they see the result;
    // clearing the list keeps a check from being completed twice.
    for (const AnalyticsCheckPtr& check : pending)
        check->Complete(status);
    pending.clear();
}

void StubAnalyticsClient::LogEvent(std::string_view name)
{
    if (collectionEnabled)
        events.push_back({std::string(name), {}, false});
}

void StubAnalyticsClient::LogEvent(std::string_view name, const AnalyticsParameters& parameters)
{
    if (collectionEnabled)
        events.push_back({std::string(name), parameters, true});
}

} // namespace Engine
