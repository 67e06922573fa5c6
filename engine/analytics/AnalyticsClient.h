#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsCheck.h"
#include "engine/analytics/AnalyticsEvent.h"

namespace Engine
{

// The analytics service client the game talks to. Every call is made on the main thread; a
// client does its slow work (storage, transport) elsewhere, so logging an event stays cheap.
class AnalyticsClient
{
public:
    virtual ~AnalyticsClient() = default;

    // Starts the client's check (and repair) of its prerequisites. The continuation runs on the
    // main thread, from the routines of the world current now, in a frame after the check has
    // finished; it never runs when that world is gone first. Without a world it never runs.
    void CheckAndFixPrerequisites(std::function<void(AnalyticsStatus)> continuation);

    // Collection starts switched off; events logged while it is off are dropped.
    virtual void EnableCollection(bool enabled) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    // A gap between two events longer than this starts a new session.
    virtual void SetSessionTimeout(std::chrono::seconds timeout) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;

protected:
    // Begins the check; the returned result is completed, from any thread, when it is over.
    virtual AnalyticsCheckPtr StartPrerequisiteCheck() = 0;
};

} // namespace Engine
