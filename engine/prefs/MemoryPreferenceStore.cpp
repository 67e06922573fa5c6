/*
 * Keeps preferences in an ordered map, where a write takes effect at once and Save only counts its
 * calls.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine
{

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    // The map's transparent comparator finds a string_view without building a std::string. A
    // stored empty string still wins over the default.
    auto found = values.find(key);
    return found != values.end() ? found->second : std::string(defaultValue);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value)
{
    values.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const
{
    return values.find(key) != values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    auto found = values.find(key);
    if (found != values.end())
    {
        values.erase(found);
    }
}

void MemoryPreferenceStore::DeleteAll()
{
    values.clear();
}

bool MemoryPreferenceStore::Save()
{
    ++saveCount;
    return true;
}

} // namespace Engine
