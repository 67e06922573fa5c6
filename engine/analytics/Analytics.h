#pragma once

#include <memory>

#include "engine/analytics/AnalyticsClient.h"

namespace Engine
{

// The analytics client of the world running on the calling thread. Until one is installed it is a
// client whose prerequisite check reports "no client" and which drops every event, so a world
// without analytics (tests, tools) sends and stores nothing.
class Analytics
{
public:
    static AnalyticsClient& Client();
    static void Install(std::unique_ptr<AnalyticsClient> client);
};

} // namespace Engine
