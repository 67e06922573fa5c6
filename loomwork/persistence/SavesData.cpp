/*
 * Keeps the date of each profile's last save in memory and in one stored record. The constructor
 * reads that record and connects to the manager's onSave; from then on each save stamps its
 * profile and sets the whole list in the provider, leaving the commit to the manager. A list that
 * cannot be read counts as empty, and a date that cannot be parsed is passed over when the last
 * save is sought.
 */
#include "loomwork/persistence/SavesData.h"

#include "engine/log/Log.h"
#include "engine/records/Records.h"
#include "loomwork/persistence/IDataProvider.h"
#include "loomwork/persistence/ProfileDate.h"
#include "loomwork/persistence/SaveLoadManager.h"

#include <vector>

namespace Loomwork::Core
{

namespace
{

// The stored form read as its two arrays, so a record whose arrays differ in length can be cut to
// its complete pairs instead of growing entries out of nothing.
struct StoredProfiles
{
    std::vector<int32_t> keys;
    std::vector<SavesData::Profile> values;
    static void Reflect(Engine::TypeBuilder<StoredProfiles>& type)
    {
        // These names must match the form WriteRecord gives the map, since ReadRecord reads that
        // text back through this struct.
        type.Field("keys", &StoredProfiles::keys).Field("values", &StoredProfiles::values);
    }
};

} // namespace

void SavesData::Profile::Reflect(Engine::TypeBuilder<Profile>& type)
{
    type.Name("Loomwork.Core.SavesData.Profile").Field("date", &Profile::date);
}

SavesData::SavesData(SaveLoadManager& owner) : manager(owner)
{
    const std::string text = SaveLoadManager::GetProvider().GetString(KEY, "");
    // No stored list is normal before the first save and gives no warning.
    if (!text.empty())
    {
        std::string problem;
        profiles = ReadRecord(text, problem);
        if (!problem.empty())
            Engine::Log::Warning("Save record " + std::string(KEY) + ": " + problem);
    }
    // The handler holds `this`, so the object must live as long as the event can fire; the manager
    // owns both.
    manager.onSave.Connect(manager, [this](int32_t profile) { OnSave(profile); });
}

SavesData::Profiles SavesData::ReadRecord(std::string_view text, std::string& problem)
{
    problem.clear();
    StoredProfiles stored;
    Engine::RecordReadResult result = Engine::Records::Read(text, stored);
    if (!result)
    {
        problem = result.error + "; the list of saved profiles is read as empty";
        return {};
    }
    if (stored.keys.size() != stored.values.size())
    {
        problem = std::to_string(stored.keys.size()) + " keys but " + std::to_string(stored.values.size()) +
                  " values; only the complete pairs are kept";
    }
    Profiles profiles;
    // Three keys with two values give two pairs, and the third key is dropped.
    const size_t pairs = std::min(stored.keys.size(), stored.values.size());
    // A repeated key overwrites the earlier pair, so the last value counts.
    for (size_t i = 0; i < pairs; ++i)
        profiles.insert_or_assign(stored.keys[i], std::move(stored.values[i]));
    return profiles;
}

std::string SavesData::WriteRecord(const Profiles& profiles)
{
    return Engine::Records::Write(profiles);
}

void SavesData::OnSave(int32_t profile)
{
    // Indexing adds the profile on its first save and otherwise changes only its date.
    profiles[profile].date = ProfileDate::Now().ToText();
    // Save reads the old text before raising the event, so it can undo this write if it stops.
    SaveLoadManager::GetProvider().SetString(KEY, WriteRecord(profiles));
}

int32_t SavesData::GetLastSave() const
{
    std::optional<ProfileDate> best;
    int32_t result = -1;
    for (const auto& [profile, entry] : profiles)
    {
        std::optional<ProfileDate> date = ProfileDate::Parse(entry.date);
        // The strict comparison keeps the first of equal dates. When no date parses, the result
        // stays -1 even though profiles are listed.
        if (date && (!best || *date > *best))
        {
            best = date;
            result = profile;
        }
    }
    return result;
}

std::optional<SavesData::Profile> SavesData::GetProfileInfo(int32_t profile) const
{
    auto found = profiles.find(profile);
    if (found == profiles.end())
        return std::nullopt;
    return found->second;
}

} // namespace Loomwork::Core
