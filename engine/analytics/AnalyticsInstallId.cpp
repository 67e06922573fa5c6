#include "engine/analytics/AnalyticsInstallId.h"

#include <fmt/format.h>

#include <random>

#include "engine/prefs/PreferenceStore.h"

namespace Engine
{

bool AnalyticsInstallId::IsWellFormed(const std::string& id)
{
    if (id.size() != 32)
        return false;
    for (char c : id)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string AnalyticsInstallId::Get(PreferenceStore& store)
{
    std::string id = store.GetString(KEY);
    if (IsWellFormed(id))
        return id;

    std::random_device source;
    id.clear();
    for (int word = 0; word < 4; ++word)
        id += fmt::format("{:08x}", static_cast<uint32_t>(source()));
    // Staged only: committing here would also commit whatever else the game has staged. The
    // application saves the store right after asking for the id at start-up.
    store.SetString(KEY, id);
    return id;
}

} // namespace Engine
