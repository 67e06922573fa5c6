#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsStatus.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/services/Singleton.h"

namespace Quillmark
{

// Reports the player's milestones through the world's analytics client. On creation it asks the
// client to check its prerequisites; only when the client reports "available" does it switch
// collection on, identify the installation and start sending. Until then, and for the whole run
// after a failed check, every event is dropped: there is no queue of early events and no retry.
// Logging never fails towards the caller.
class AnalyticsManager : public Loomwork::Core::Singleton<AnalyticsManager>
{
    ENGINE_COMPONENT(AnalyticsManager, Loomwork::Core::Singleton<AnalyticsManager>)

public:
    static constexpr std::string_view EVENT_LEVEL_START = "level_start";
    static constexpr std::string_view EVENT_LEVEL_WIN = "level_win";
    static constexpr std::string_view EVENT_LEVEL_FAILED = "level_failed";
    static constexpr std::string_view EVENT_TALENT_UNLOCKED = "talent_unlocked";
    static constexpr std::string_view EVENT_EQUIPMENT_UPGRADED = "equipment_upgraded";
    static constexpr std::string_view PARAMETER_NAME = "name";
    static constexpr std::string_view PARAMETER_LEVEL = "level";
    static constexpr std::string_view PARAMETER_PLAYTIME = "playtime";

    // The milestones the game's own code sends.
    static constexpr std::string_view EVENT_EGG_OPENED = "egg_opened";
    static constexpr std::string_view EVENT_SWORDS_UNEQUIPPED_SOLD = "swords_unequipped_sold";
    static constexpr std::string_view EVENT_PETS_UNEQUIPPED_DROPPED = "pets_unequipped_dropped";
    static constexpr std::chrono::seconds SESSION_TIMEOUT{5 * 60};

    // A display name as it goes into an event name: lower case, every space an "_".
    static std::string NamePart(std::string_view displayName);
    static std::string PortalOpenedEvent(std::string_view worldName); // portal_<world>_opened
    static std::string PetEquippedEvent(std::string_view itemName);   // pet_<item>_equipped
    static std::string SwordEquippedEvent(std::string_view itemName); // sword_<item>_equipped
    static std::string SwordSoldEvent(std::string_view itemName);     // sword_<item>_sold

    void LogEvent(const std::string& eventName);
    void LogLevelStartEvent(const std::string& levelName);
    void LogLevelWinEvent(const std::string& levelName);
    void LogLevelFailedEvent(const std::string& levelName, float playtime);
    void LogTalentUnlockedEvent(const std::string& talentName);
    void LogEquipmentUpgradedEvent(const std::string& name, int32_t level);

    bool IsInitialized() const { return _analyticsInitializedSuccessfully; }

    static void Reflect(Engine::TypeBuilder<AnalyticsManager>& type);
    // The methods designers may bind in event hooks.
    static void RegisterBindableMethods();

protected:
    void OnCreate() override;

private:
    void OnPrerequisitesChecked(Engine::AnalyticsStatus status);
    void LogLevelEvent(std::string_view eventName, const std::string& levelName);

    bool _analyticsInitializedSuccessfully = false;
};

} // namespace Quillmark
