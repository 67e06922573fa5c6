/*
 * Keeps one analytics client per world and hands it out, with a do-nothing client standing in so
 * that Client() has an object to dereference before anything is installed.
 */
#include "engine/analytics/Analytics.h"

#include "engine/services/WorldServices.h"

namespace Engine
{

namespace
{

class AbsentClient final : public AnalyticsClient
{
public:
    void EnableCollection(bool) override {}
    void SetUserId(std::string_view) override {}
    void SetSessionTimeout(std::chrono::seconds) override {}
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, const AnalyticsParameters&) override {}

protected:
    AnalyticsCheckPtr StartPrerequisiteCheck() override
    {
        // Completed before it is returned, so whoever polls the check finds it done on the first
        // look.
        auto check = std::make_shared<AnalyticsCheck>();
        check->Complete(AnalyticsStatus::NoClient);
        return check;
    }
};

struct InstalledClient
{
    std::unique_ptr<AnalyticsClient> client = std::make_unique<AbsentClient>();
};

} // namespace

AnalyticsClient& Analytics::Client()
{
    return *WorldServices::Current().Get<InstalledClient>().client;
}

void Analytics::Install(std::unique_ptr<AnalyticsClient> client)
{
    // Replacing the client destroys the previous one, so references obtained earlier from Client()
    // dangle. Passing null goes back to the absent client.
    WorldServices::Current().Get<InstalledClient>().client =
        client ? std::move(client) : std::make_unique<AbsentClient>();
}

} // namespace Engine
