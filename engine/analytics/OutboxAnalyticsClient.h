#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/analytics/AnalyticsClient.h"
#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/analytics/AnalyticsSettings.h"
#include "engine/analytics/AnalyticsUploader.h"

namespace Engine
{

// The game's analytics client. Logging only queues the event in memory (the main thread never
// touches the disk); one worker thread writes what is queued to the outbox in one transaction and,
// when an endpoint is set, posts the oldest events in batches, removing them once the server has
// accepted them. A failed upload is tried again after a delay that doubles up to a ceiling; the
// events wait in the outbox meanwhile, across restarts too.
class OutboxAnalyticsClient final : public AnalyticsClient
{
public:
    explicit OutboxAnalyticsClient(AnalyticsSettings settings);
    // Writes what is still queued, then stops the worker.
    ~OutboxAnalyticsClient() override;
    OutboxAnalyticsClient(const OutboxAnalyticsClient&) = delete;
    OutboxAnalyticsClient& operator=(const OutboxAnalyticsClient&) = delete;

    void EnableCollection(bool enabled) override;
    void SetUserId(std::string_view userId) override;
    void SetSessionTimeout(std::chrono::seconds timeout) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters) override;

    // Waits until every event logged so far is in the outbox (true), or the time is up.
    bool WaitUntilStored(std::chrono::milliseconds timeout);
    // Waits until the outbox is empty after an upload, or the time is up.
    bool WaitUntilUploaded(std::chrono::milliseconds timeout);
    // Upload attempts made so far, failed ones included.
    int64_t UploadAttempts() const;

protected:
    AnalyticsCheckPtr StartPrerequisiteCheck() override;

private:
    struct QueuedEvent
    {
        std::string name;
        AnalyticsParameters parameters;
        std::string userId;
        uint64_t session = 0;
        int64_t loggedAtMs = 0;
    };

    void Queue(std::string_view name, const AnalyticsParameters* parameters);
    void Run();
    bool OpenOutbox();
    void Store(std::vector<QueuedEvent>& events);
    // One batch; false when it failed (the delay before the next try has then grown).
    bool UploadBatch();

    const AnalyticsSettings settings;
    std::unique_ptr<AnalyticsUploader> uploader; // set when the endpoint may be used

    // Main thread only.
    bool collecting = false;
    std::string userId;
    std::chrono::steady_clock::duration sessionTimeout = std::chrono::minutes(30);
    std::chrono::steady_clock::time_point lastEvent{};
    uint64_t session = 0;

    // Shared with the worker, under `mutex`.
    mutable std::mutex mutex;
    std::condition_variable wake;     // the worker: work queued, a check asked for, stopping
    std::condition_variable progress; // the waiters: the worker finished a round
    std::vector<QueuedEvent> queued;
    std::vector<AnalyticsCheckPtr> checks;
    int64_t logged = 0;
    int64_t stored = 0;
    int64_t waiting = 0; // events in the outbox after the worker's last round
    int64_t attempts = 0;
    bool stopping = false;

    // Worker only.
    std::unique_ptr<AnalyticsOutbox> outbox;
    bool outboxFailed = false;
    std::chrono::milliseconds retryDelay{0};
    std::chrono::steady_clock::time_point nextUpload{};

    std::thread worker;
};

} // namespace Engine
