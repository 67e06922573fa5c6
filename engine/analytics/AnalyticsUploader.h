#pragma once

#include <chrono>
#include <span>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsOutbox.h"

namespace Engine
{

// Posts batches of outbox events as one JSON document ({"events": [...]}) to the configured
// endpoint with libcurl. Only http and https are spoken, redirects are not followed, and plain
// http is accepted only towards this machine (a test server on the loopback interface).
class AnalyticsUploader
{
public:
    // Empty when the endpoint may be used, else the reason it may not.
    static std::string EndpointProblem(std::string_view endpoint);
    // The body Send posts.
    static std::string BatchDocument(std::span<const OutboxEvent> events);

    AnalyticsUploader(std::string endpoint, std::chrono::milliseconds timeout);

    // True when the server answered with a 2xx status; else `error` says what happened.
    bool Send(std::span<const OutboxEvent> events, std::string& error) const;

private:
    std::string endpoint;
    std::chrono::milliseconds timeout;
};

} // namespace Engine
