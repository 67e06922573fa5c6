/*
 * Maintains, per profile, the stored list of record keys that Delete later walks. Update merges
 * new keys into the list and writes it back only when needed, using a cached copy that is checked
 * against the provider's text each time. Delete and GetCurrentKeys read the provider directly and
 * do not rely on that cache.
 */
#include "loomwork/persistence/KeysData.h"

#include "engine/log/Log.h"
#include "engine/records/Records.h"
#include "loomwork/persistence/IDataProvider.h"
#include "loomwork/persistence/SaveLoadManager.h"

#include <unordered_set>

namespace Loomwork::Core
{

void KeysData::Data::Reflect(Engine::TypeBuilder<Data>& type)
{
    type.Name("Loomwork.Core.KeysData.Data").Field("keys", &Data::keys);
}

std::string KeysData::GetKey(int32_t profile)
{
    return SaveLoadManager::GetKeyName(profile, "key-references");
}

std::vector<std::string> KeysData::ReadRecord(std::string_view text, std::string& problem)
{
    problem.clear();
    Data data;
    // No stored text is the normal state of an unused profile, so it gives an empty list without a
    // problem.
    if (text.empty())
        return {};
    Engine::RecordReadResult result = Engine::Records::Read(text, data);
    if (!result)
    {
        problem = result.error;
        return {};
    }
    return std::move(data.keys);
}

std::vector<std::string> KeysData::GetCurrentKeys(int32_t profile) const
{
    const std::string key = GetKey(profile);
    std::string problem;
    std::vector<std::string> keys = ReadRecord(SaveLoadManager::GetProvider().GetString(key, ""), problem);
    if (!problem.empty())
        Engine::Log::Warning("Save record " + key + " is not a key list (" + problem + "); read as empty");
    return keys;
}

void KeysData::Update(int32_t profile, const std::vector<std::string>& keys)
{
    IDataProvider& store = SaveLoadManager::GetProvider();
    const std::string key = GetKey(profile);
    std::string stored = store.GetString(key, "");
    // Comparing the text as well as the profile catches a list that was changed or deleted in the
    // store behind the cache.
    if (!listed.valid || listed.profile != profile || listed.text != stored)
    {
        listed.data.keys = GetCurrentKeys(profile);
        listed.keys = std::unordered_set<std::string>(listed.data.keys.begin(), listed.data.keys.end());
        listed.text = std::move(stored);
        listed.profile = profile;
        listed.valid = true;
    }
    bool added = false;
    for (const std::string& name : keys)
    {
        // The set answers whether a key is new, while the vector keeps the written order: with
        // ["a"] listed, the names a, b, b append just one b.
        if (listed.keys.insert(name).second)
        {
            listed.data.keys.push_back(name);
            added = true;
        }
    }
    // With nothing stored yet, even an empty list is written, so the record exists after the first
    // update.
    if (!added && !listed.text.empty())
        return;
    listed.text = Engine::Records::Write(listed.data);
    store.SetString(key, listed.text);
}

void KeysData::Delete(int32_t profile)
{
    // Dropped first, so the next Update rebuilds from the store.
    listed.valid = false;
    IDataProvider& store = SaveLoadManager::GetProvider();
    for (const std::string& key : GetCurrentKeys(profile))
        store.DeleteKey(key);
    store.DeleteKey(GetKey(profile));
}

} // namespace Loomwork::Core
