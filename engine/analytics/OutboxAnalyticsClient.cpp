/*
 * Carries game events from the logging calls to a server without making the caller wait for disk
 * or network. Queue stamps each event and appends it under the mutex; Run, on the worker thread,
 * swaps the whole queue out, hands it to Store and then lets UploadBatch drain the outbox while
 * posts succeed. The counters logged, stored and waiting, changed under the same mutex, tell the
 * Wait methods how far the worker has got. The outbox and the retry state belong to the worker
 * alone, so they need no lock.
 */
#include "engine/analytics/OutboxAnalyticsClient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>

#include "engine/log/Log.h"

namespace Engine
{

namespace
{

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string ParametersDocument(const AnalyticsParameters& parameters)
{
    // Starting from an object makes an empty list come out as {} rather than null; a name that
    // occurs twice keeps its last value.
    nlohmann::json document = nlohmann::json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { document[parameter.name] = value; }, parameter.value);
    return document.dump();
}

} // namespace

OutboxAnalyticsClient::OutboxAnalyticsClient(AnalyticsSettings settingsIn) : settings(std::move(settingsIn))
{
    if (!settings.endpoint.empty())
    {
        const std::string problem = AnalyticsUploader::EndpointProblem(settings.endpoint);
        if (problem.empty())
            uploader = std::make_unique<AnalyticsUploader>(settings.endpoint, settings.requestTimeout);
        else
            Log::Warning(problem + "; analytics events stay on this device");
    }
    // A random start, so sessions of two runs do not share numbers.
    session = std::random_device{}();
    queued.reserve(64);
    // Started last, because Run reads uploader without the lock and so needs it settled before the
    // thread exists.
    worker = std::thread([this] { Run(); });
}

OutboxAnalyticsClient::~OutboxAnalyticsClient()
{
    {
        // Set under the lock, so the worker cannot test its wait condition just before the change
        // and then sleep through the notification.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

AnalyticsCheckPtr OutboxAnalyticsClient::StartPrerequisiteCheck()
{
    auto check = std::make_shared<AnalyticsCheck>();
    {
        std::lock_guard lock(mutex);
        checks.push_back(check);
    }
    wake.notify_one();
    return check;
}

void OutboxAnalyticsClient::EnableCollection(bool enabled)
{
    collecting = enabled && settings.collectionAllowed;
}

void OutboxAnalyticsClient::SetUserId(std::string_view id)
{
    userId = id;
}

void OutboxAnalyticsClient::SetSessionTimeout(std::chrono::seconds timeout)
{
    sessionTimeout = timeout;
}

void OutboxAnalyticsClient::LogEvent(std::string_view name)
{
    Queue(name, nullptr);
}

void OutboxAnalyticsClient::LogEvent(std::string_view name, const AnalyticsParameters& parameters)
{
    Queue(name, &parameters);
}

void OutboxAnalyticsClient::Queue(std::string_view name, const AnalyticsParameters* parameters)
{
    if (!collecting)
        return;
    const auto now = std::chrono::steady_clock::now();
    // A default lastEvent means nothing was logged yet, so the first event does not open a second
    // session. With a 30 minute timeout, an event 31 minutes after the previous one raises the
    // number, one at exactly 30 does not.
    if (lastEvent != std::chrono::steady_clock::time_point{} && now - lastEvent > sessionTimeout)
        ++session;
    lastEvent = now;

    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex);
        wasEmpty = queued.empty();
        QueuedEvent& event = queued.emplace_back();
        event.name = name;
        if (parameters != nullptr)
            event.parameters = *parameters;
        event.userId = userId;
        event.session = session;
        event.loggedAtMs = NowMs();
        ++logged;
    }
    // The worker sleeps only with nothing queued, so one wake-up per batch is enough.
    if (wasEmpty)
        wake.notify_one();
}

bool OutboxAnalyticsClient::WaitUntilStored(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    return progress.wait_for(lock, timeout, [this] { return stored == logged; });
}

bool OutboxAnalyticsClient::WaitUntilUploaded(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    // waiting describes the worker's last round and can be 0 while new events are still queued,
    // hence the test of stored as well.
    return progress.wait_for(lock, timeout, [this] { return stored == logged && waiting == 0; });
}

int64_t OutboxAnalyticsClient::UploadAttempts() const
{
    std::lock_guard lock(mutex);
    return attempts;
}

bool OutboxAnalyticsClient::OpenOutbox()
{
    // A failed open is remembered, so the error is logged once and later rounds do not try again.
    if (outbox || outboxFailed)
        return outbox != nullptr;
    AnalyticsOutbox::OpenResult opened = AnalyticsOutbox::Open(settings.outboxPath);
    if (!opened.outbox)
    {
        outboxFailed = true;
        Log::Error("The analytics outbox cannot be used: " + opened.error);
        return false;
    }
    outbox = std::move(opened.outbox);
    return true;
}

void OutboxAnalyticsClient::Store(std::vector<QueuedEvent>& events)
{
    if (events.empty() || !OpenOutbox())
        return;
    std::vector<OutboxEvent> rows;
    rows.reserve(events.size());
    for (QueuedEvent& event : events)
    {
        OutboxEvent& row = rows.emplace_back();
        row.name = std::move(event.name);
        row.parameters = ParametersDocument(event.parameters);
        row.userId = std::move(event.userId);
        row.sessionId = fmt::format("{:016x}", event.session);
        row.loggedAtMs = event.loggedAtMs;
    }
    if (!outbox->Append(rows))
        Log::Error(fmt::format("{} analytics events were lost: {}", rows.size(), outbox->LastError()));
}

bool OutboxAnalyticsClient::UploadBatch()
{
    std::vector<OutboxEvent> batch = outbox->Oldest(settings.batchSize);
    if (batch.empty())
        return true;
    std::string error;
    // Sent without holding the mutex, so a slow server does not block logging; the lock below
    // covers only the counter.
    const bool sent = uploader->Send(batch, error);
    {
        std::lock_guard lock(mutex);
        ++attempts;
    }
    if (sent && outbox->RemoveThrough(batch.back().id))
    {
        retryDelay = std::chrono::milliseconds(0);
        return true;
    }
    if (sent)
        error = "the sent events could not be removed from the outbox: " + outbox->LastError();
    // With a first delay of 5 s and a ceiling of 60 s, failures in a row wait 5, 10, 20, 40, 60
    // and 60 s. A success sets the delay back to 0, so the series starts over.
    retryDelay = retryDelay.count() == 0 ? settings.firstRetryDelay
                                         : std::min(retryDelay * 2, settings.longestRetryDelay);
    nextUpload = std::chrono::steady_clock::now() + retryDelay;
    Log::Info(fmt::format("Analytics upload failed ({}); next try in {} ms", error, retryDelay.count()));
    return false;
}

void OutboxAnalyticsClient::Run()
{
    std::vector<QueuedEvent> taken;
    taken.reserve(64);
    for (;;)
    {
        std::vector<AnalyticsCheckPtr> checksTaken;
        bool stop = false;
        {
            std::unique_lock lock(mutex);
            auto ready = [&] { return stopping || !queued.empty() || !checks.empty(); };
            // Without events left to send there is no deadline, and the worker sleeps until it is
            // woken.
            const bool uploadWaits = uploader != nullptr && settings.collectionAllowed && waiting > 0;
            if (uploadWaits)
                wake.wait_until(lock, nextUpload, ready);
            else
                wake.wait(lock, ready);
            taken.swap(queued);
            checksTaken.swap(checks);
            stop = stopping;
        }

        for (const AnalyticsCheckPtr& check : checksTaken)
            check->Complete(OpenOutbox() ? AnalyticsStatus::Available : AnalyticsStatus::OutboxUnavailable);

        const size_t count = taken.size();
        Store(taken);
        taken.clear();

        int64_t left = 0;
        if (outbox)
        {
            // No upload starts once stopping is seen: the last events are stored and stay for the
            // next run.
            const bool uploadDue = uploader != nullptr && settings.collectionAllowed && !stop &&
                                   std::chrono::steady_clock::now() >= nextUpload;
            if (uploadDue)
            {
                while (outbox->Count() > 0 && UploadBatch())
                {
                }
            }
            // Without an uploader nothing counts as waiting, so WaitUntilUploaded does not wait
            // for events that are never sent.
            left = uploader != nullptr ? outbox->Count() : 0;
        }
        {
            std::lock_guard lock(mutex);
            stored += static_cast<int64_t>(count);
            waiting = left;
        }
        progress.notify_all();
        if (stop)
            return;
    }
}

} // namespace Engine
