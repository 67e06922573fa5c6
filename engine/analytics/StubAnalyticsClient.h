#pragma once

#include <optional>
#include <vector>

#include "engine/analytics/AnalyticsClient.h"

namespace Engine
{

// A client for tests: it stores nothing and sends nothing, but keeps every call it receives. The
// prerequisite check resolves to the status the test chose, at once or when the test says so.
class StubAnalyticsClient final : public AnalyticsClient
{
public:
    struct LoggedEvent
    {
        std::string name;
        AnalyticsParameters parameters;
        bool withParameters = false; // logged through the form that takes a parameter list
    };

    // With resolveAtOnce off, the check waits for ResolveCheck().
    explicit StubAnalyticsClient(AnalyticsStatus status = AnalyticsStatus::Available,
                                 bool resolveAtOnce = true)
        : status(status), resolveAtOnce(resolveAtOnce)
    {
    }

    void ResolveCheck();

    void EnableCollection(bool enabled) override { collectionEnabled = enabled; }
    void SetUserId(std::string_view id) override { userId = id; }
    void SetSessionTimeout(std::chrono::seconds timeout) override { sessionTimeout = timeout; }
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;

    // Events in the order received; with collection off they are not kept, as a real client
    // would drop them.
    const std::vector<LoggedEvent>& Events() const { return events; }
    int ChecksStarted() const { return checksStarted; }
    bool collectionEnabled = false;
    std::string userId;
    std::optional<std::chrono::seconds> sessionTimeout;

protected:
    AnalyticsCheckPtr StartPrerequisiteCheck() override;

private:
    AnalyticsStatus status;
    bool resolveAtOnce;
    int checksStarted = 0;
    std::vector<AnalyticsCheckPtr> pending;
    std::vector<LoggedEvent> events;
};

} // namespace Engine
