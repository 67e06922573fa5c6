/*
 * Holds entries in a vector, which gives their order, and maps each name to its vector position
 * for look-up. Set, Erase and Clear change both together, since a position left stale would return
 * another name's data.
 */
#include "loomwork/persistence/SaveDataCache.h"

namespace Loomwork::Core
{

void SaveDataCache::Set(const std::string& name, SaveData data)
{
    // A known name keeps its old position, so new data replaces the old in place.
    auto [found, added] = index.try_emplace(name, entries.size());
    if (added)
        entries.emplace_back(name, std::move(data));
    else
        entries[found->second].second = std::move(data);
}

void SaveDataCache::Erase(const std::string& name)
{
    auto found = index.find(name);
    if (found == index.end())
        return;
    const std::size_t position = found->second;
    index.erase(found);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    // Later entries moved down by one: after erasing position 1 of 3, stored position 2 becomes 1.
    for (auto& [entryName, entryIndex] : index)
    {
        if (entryIndex > position)
            --entryIndex;
    }
}

const SaveData* SaveDataCache::Find(const std::string& name) const
{
    auto found = index.find(name);
    return found == index.end() ? nullptr : &entries[found->second].second;
}

void SaveDataCache::Clear()
{
    entries.clear();
    index.clear();
}

} // namespace Loomwork::Core
