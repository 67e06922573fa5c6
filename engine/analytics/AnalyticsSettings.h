#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine
{

class PreferenceStore;

// How the analytics client stores and sends events. Nothing leaves the device unless `endpoint`
// is set; with `collectionAllowed` off nothing is stored either.
struct AnalyticsSettings
{
    // The preference keys the player's choices are read from.
    static constexpr const char* KEY_COLLECTION = "analytics.collection"; // "off" turns it off
    static constexpr const char* KEY_ENDPOINT = "analytics.endpoint";     // an http(s) URL

    std::filesystem::path outboxPath;
    // Where batches are posted; empty: events stay in the outbox.
    std::string endpoint;
    bool collectionAllowed = true;
    std::size_t batchSize = 50; // events per upload
    std::chrono::milliseconds firstRetryDelay{2000};
    std::chrono::milliseconds longestRetryDelay{300000};
    std::chrono::milliseconds requestTimeout{10000};

    // The player's choices from the store; the outbox beside the store's file.
    static AnalyticsSettings FromPreferences(const PreferenceStore& store,
                                             const std::filesystem::path& preferencesPath);
};

} // namespace Engine
