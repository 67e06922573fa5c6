#pragma once

#include "loomwork/persistence/SaveData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Loomwork::Core
{

// The save manager's cache of save-data objects by unique name, enumerated in the order the names
// were first entered (the order a save writes them in). Look-ups are hashed: a profile holds a
// thousand records and every save sets each of them.
class SaveDataCache
{
public:
    using Entry = std::pair<std::string, SaveData>;

    void Set(const std::string& name, SaveData data);
    void Erase(const std::string& name);
    const SaveData* Find(const std::string& name) const;
    void Clear();

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t> index;
};

} // namespace Loomwork::Core
