#pragma once

#include "loomwork/variables/Variable.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Loomwork::Variables
{

// Live variables by name, enumerated in the order they were added (the order of their save
// record), looked up by hash: reads by name sit on every action's hot path.
class VariableMap
{
public:
    // False (and nothing changes) when the name is taken: the first variable of a name wins.
    bool Add(Variable variable);
    Variable* Find(std::string_view name);
    const Variable* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    void Clear();

    std::size_t Size() const { return entries.size(); }
    std::vector<Variable>::iterator begin() { return entries.begin(); }
    std::vector<Variable>::iterator end() { return entries.end(); }
    std::vector<Variable>::const_iterator begin() const { return entries.begin(); }
    std::vector<Variable>::const_iterator end() const { return entries.end(); }

private:
    struct TextHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::vector<Variable> entries;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> index;
};

} // namespace Loomwork::Variables
