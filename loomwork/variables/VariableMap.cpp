/*
 * Stores variables in a vector and maps each name to its vector position, so both containers must
 * change together.
 */
#include "loomwork/variables/VariableMap.h"

namespace Loomwork::Variables
{

bool VariableMap::Add(Variable variable)
{
    auto [found, added] = index.try_emplace(variable.name, entries.size());
    if (!added)
        return false;
    entries.push_back(std::move(variable));
    return true;
}

Variable* VariableMap::Find(std::string_view name)
{
    auto found = index.find(name);
    // Points into the vector: a later Add may reallocate it and leave this pointer dangling.
    return found == index.end() ? nullptr : &entries[found->second];
}

const Variable* VariableMap::Find(std::string_view name) const
{
    auto found = index.find(name);
    return found == index.end() ? nullptr : &entries[found->second];
}

void VariableMap::Clear()
{
    entries.clear();
    index.clear();
}

} // namespace Loomwork::Variables
