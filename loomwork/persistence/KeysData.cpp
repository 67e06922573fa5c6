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
    Data data;
    data.keys = GetCurrentKeys(profile);
    // Reserved first: the set looks at the listed strings in place, so they must not move.
    data.keys.reserve(data.keys.size() + keys.size());
    std::unordered_set<std::string_view> listed(data.keys.begin(), data.keys.end());
    for (const std::string& key : keys)
    {
        if (listed.insert(key).second)
            data.keys.push_back(key);
    }
    SaveLoadManager::GetProvider().SetString(GetKey(profile), Engine::Records::Write(data));
}

void KeysData::Delete(int32_t profile)
{
    IDataProvider& store = SaveLoadManager::GetProvider();
    for (const std::string& key : GetCurrentKeys(profile))
        store.DeleteKey(key);
    store.DeleteKey(GetKey(profile));
}

} // namespace Loomwork::Core
