/*
 * Builds the client's settings from stored preferences and the store's path, leaving batch size,
 * retry delays and timeout at their defaults.
 */
#include "engine/analytics/AnalyticsSettings.h"

#include "engine/analytics/AnalyticsOutbox.h"
#include "engine/prefs/PreferenceStore.h"

namespace Engine
{

AnalyticsSettings AnalyticsSettings::FromPreferences(const PreferenceStore& store,
                                                     const std::filesystem::path& preferencesPath)
{
    AnalyticsSettings settings;
    settings.outboxPath = AnalyticsOutbox::PathBeside(preferencesPath);
    settings.endpoint = store.GetString(KEY_ENDPOINT);
    // The match is exact: "off" disables collection, while "OFF" or a missing key leaves it on.
    settings.collectionAllowed = store.GetString(KEY_COLLECTION, "on") != "off";
    return settings;
}

} // namespace Engine
