/*
 * Turns game milestones into analytics events behind a single flag. OnCreate starts the client's
 * prerequisite check, the answer arrives in OnPrerequisitesChecked, which configures the client
 * and then raises the flag, and the Log methods test that flag before they touch the client. The
 * static name builders only assemble strings, so they need neither an instance nor a finished
 * check, and their result can be passed to LogEvent.
 */
#include "game/AnalyticsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/analytics/Analytics.h"
#include "engine/analytics/AnalyticsInstallId.h"
#include "engine/events/BindableMethods.h"
#include "engine/prefs/Preferences.h"

namespace Quillmark
{

// Changes letter case and spaces only, byte for byte, so the length stays the same and punctuation
// is kept: "Ice  Cave-2" with two spaces becomes "ice__cave-2".
std::string AnalyticsManager::NamePart(std::string_view displayName)
{
    std::string part(displayName);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(part.begin(), part.end(), part.begin(),
                   [](unsigned char c) { return c == ' ' ? '_' : static_cast<char>(std::tolower(c)); });
    return part;
}

// "Fire Land" gives "portal_fire_land_opened"; an empty name still gives a string,
// "portal__opened".
std::string AnalyticsManager::PortalOpenedEvent(std::string_view worldName)
{
    return "portal_" + NamePart(worldName) + "_opened";
}

std::string AnalyticsManager::PetEquippedEvent(std::string_view itemName)
{
    return "pet_" + NamePart(itemName) + "_equipped";
}

std::string AnalyticsManager::SwordEquippedEvent(std::string_view itemName)
{
    return "sword_" + NamePart(itemName) + "_equipped";
}

std::string AnalyticsManager::SwordSoldEvent(std::string_view itemName)
{
    return "sword_" + NamePart(itemName) + "_sold";
}

void AnalyticsManager::OnCreate()
{
    // The callback holds a Ref and tests it before use, because the answer may come after this
    // component is gone.
    Engine::Analytics::Client().CheckAndFixPrerequisites(
        [self = Engine::Ref<AnalyticsManager>(this)](Engine::AnalyticsStatus status)
        {
            if (AnalyticsManager* manager = self.Get())
                manager->OnPrerequisitesChecked(status);
        });
}

void AnalyticsManager::OnPrerequisitesChecked(Engine::AnalyticsStatus status)
{
    if (status != Engine::AnalyticsStatus::Available)
    {
        Engine::Log::Error("Analytics initialisation failed: " + std::string(Engine::ToString(status)), this);
        return;
    }
    Engine::AnalyticsClient& client = Engine::Analytics::Client();
    client.EnableCollection(true);
    client.SetUserId(Engine::AnalyticsInstallId::Get(Engine::Preferences::Store()));
    client.SetSessionTimeout(SESSION_TIMEOUT);
    // Raised last, so no Log method sends an event before collection, user id and session timeout
    // are set.
    _analyticsInitializedSuccessfully = true;
}

void AnalyticsManager::LogEvent(const std::string& eventName)
{
    if (_analyticsInitializedSuccessfully)
        Engine::Analytics::Client().LogEvent(eventName);
}

// Shared by the start and win events, which carry nothing but the name; the failed event builds
// its own list because it adds the playtime.
void AnalyticsManager::LogLevelEvent(std::string_view eventName, const std::string& levelName)
{
    if (_analyticsInitializedSuccessfully)
        Engine::Analytics::Client().LogEvent(eventName, {{std::string(PARAMETER_NAME), levelName}});
}

void AnalyticsManager::LogLevelStartEvent(const std::string& levelName)
{
    LogLevelEvent(EVENT_LEVEL_START, levelName);
}

void AnalyticsManager::LogLevelWinEvent(const std::string& levelName)
{
    LogLevelEvent(EVENT_LEVEL_WIN, levelName);
}

void AnalyticsManager::LogLevelFailedEvent(const std::string& levelName, float playtime)
{
    if (!_analyticsInitializedSuccessfully)
        return;
    Engine::Analytics::Client().LogEvent(EVENT_LEVEL_FAILED,
                                         {{std::string(PARAMETER_NAME), levelName},
                                          {std::string(PARAMETER_PLAYTIME), static_cast<double>(playtime)}});
}

void AnalyticsManager::LogTalentUnlockedEvent(const std::string& talentName)
{
    if (_analyticsInitializedSuccessfully)
        Engine::Analytics::Client().LogEvent(EVENT_TALENT_UNLOCKED,
                                             {{std::string(PARAMETER_NAME), talentName}});
}

// The level is widened to int64_t and the playtime above to double, which states the parameter's
// number type explicitly.
void AnalyticsManager::LogEquipmentUpgradedEvent(const std::string& name, int32_t level)
{
    if (!_analyticsInitializedSuccessfully)
        return;
    Engine::Analytics::Client().LogEvent(
        EVENT_EQUIPMENT_UPGRADED,
        {{std::string(PARAMETER_NAME), name}, {std::string(PARAMETER_LEVEL), static_cast<int64_t>(level)}});
}

void AnalyticsManager::Reflect(Engine::TypeBuilder<AnalyticsManager>& type)
{
    type.Name("Quillmark.AnalyticsManager");
}

// Registers only methods that take a single string; the failed and upgraded events need a second
// argument and are left out. The quoted names are separate from the C++ names, so renaming a
// method doesn't rename its binding.
void AnalyticsManager::RegisterBindableMethods()
{
    using Engine::BindableMethods;
    BindableMethods::Register<AnalyticsManager>("LogEvent", &AnalyticsManager::LogEvent);
    BindableMethods::Register<AnalyticsManager>("LogLevelStartEvent", &AnalyticsManager::LogLevelStartEvent);
    BindableMethods::Register<AnalyticsManager>("LogLevelWinEvent", &AnalyticsManager::LogLevelWinEvent);
    BindableMethods::Register<AnalyticsManager>("LogTalentUnlockedEvent",
                                                &AnalyticsManager::LogTalentUnlockedEvent);
}

} // namespace Quillmark
