#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The "did you mean" of messages about unknown names: the candidate closest to a misspelt name
// (few letters added, dropped, swapped or changed; case and a missing namespace forgiven), or
// nothing when none is close enough to be a likely meaning.
class NameSuggestion
{
public:
    static std::string Closest(std::string_view name, const std::vector<std::string>& candidates);
    // " (did you mean Loomwork.Core.Actions?)", or empty.
    static std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates);
};

} // namespace Engine
