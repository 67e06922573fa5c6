#pragma once

#include <atomic>
#include <memory>

#include "engine/analytics/AnalyticsStatus.h"

namespace Engine
{

// The result of a prerequisite check, written once by whichever thread runs the check and read
// by the main thread, which polls it once per frame.
class AnalyticsCheck
{
public:
    void Complete(AnalyticsStatus result)
    {
        status.store(result, std::memory_order_relaxed);
        done.store(true, std::memory_order_release);
    }
    bool IsDone() const { return done.load(std::memory_order_acquire); }
    // Meaningful once IsDone().
    AnalyticsStatus Status() const { return status.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> done{false};
    std::atomic<AnalyticsStatus> status{AnalyticsStatus::NoClient};
};

using AnalyticsCheckPtr = std::shared_ptr<AnalyticsCheck>;

} // namespace Engine
