#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/analytics/OutboxAnalyticsClient.h"

namespace
{

using namespace std::chrono_literals;

std::filesystem::path FreshOutbox()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmark-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return std::filesystem::path(pattern) / "bench.analytics.sqlite3";
}

// Times `log` against a client writing to a fresh outbox. The outbox write happens on the
// client's worker meanwhile, so the figure includes the contention with it but not the disk.
template <class LogOne> void TimeLogging(benchmark::State& state, LogOne log)
{
    const std::filesystem::path path = FreshOutbox();
    {
        Engine::AnalyticsSettings settings;
        settings.outboxPath = path;
        Engine::OutboxAnalyticsClient client(settings);
        client.EnableCollection(true);
        client.SetUserId("0123456789abcdef0123456789abcdef");
        for (auto _ : state)
            log(client);
        client.WaitUntilStored(60s);
    }
    std::filesystem::remove_all(path.parent_path());
}

void LogEventWithParameters(benchmark::State& state)
{
    const Engine::AnalyticsParameters parameters = {
        {"name", std::string("Dark Forest")}, {"playtime", 12.5}, {"level", int64_t{7}}};
    TimeLogging(state,
                [&](Engine::OutboxAnalyticsClient& client) { client.LogEvent("level_failed", parameters); });
}
BENCHMARK(LogEventWithParameters);

void LogEventWithoutParameters(benchmark::State& state)
{
    TimeLogging(state,
                [](Engine::OutboxAnalyticsClient& client) { client.LogEvent("pet_fire_fox_equipped"); });
}
BENCHMARK(LogEventWithoutParameters);

} // namespace
