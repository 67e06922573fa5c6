/*
 * Copies save records out of a preference store and back. Reading follows the bookkeeping: the
 * profile list names the profiles, and each profile's key list names its records.
 */
#include "app/SavedRecords.h"

#include "engine/prefs/PreferenceStore.h"
#include "loomwork/persistence/KeysData.h"
#include "loomwork/persistence/SavesData.h"

namespace Quillmark
{

SavedRecords::Records SavedRecords::Read(const Engine::PreferenceStore& store)
{
    Records records;
    auto keep = [&](const std::string& key)
    {
        // A missing key gives no pair, so writing the records back does not turn it into an empty
        // record.
        if (store.HasKey(key))
            records.emplace_back(key, store.GetString(key));
    };
    const std::string profilesKey(Loomwork::Core::SavesData::KEY);
    keep(profilesKey);
    // Damaged bookkeeping reads as less (the load does the same), never as an error here.
    std::string problem;
    const auto profiles = Loomwork::Core::SavesData::ReadRecord(store.GetString(profilesKey), problem);
    for (const auto& entry : profiles)
    {
        const std::string keysKey = Loomwork::Core::KeysData::GetKey(entry.first);
        keep(keysKey);
        for (const std::string& key : Loomwork::Core::KeysData::ReadRecord(store.GetString(keysKey), problem))
            keep(key);
    }
    return records;
}

void SavedRecords::Write(const Records& records, Engine::PreferenceStore& store)
{
    // Keys the store holds but `records` lacks are left untouched.
    for (const auto& [key, text] : records)
        store.SetString(key, text);
}

} // namespace Quillmark
