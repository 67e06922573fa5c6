/*
 * Scores candidate names by edit distance and returns the nearest one if it lies within a limit
 * that grows with name length. Closest does the search, using Distance on the whole name and
 * LastPart for a match without the namespace; DidYouMean wraps its result as text to append to a
 * message. Nothing is kept between calls.
 */
#include "engine/reflection/NameSuggestion.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Engine
{

namespace
{

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits between two names, ignoring case; a swap of neighbours counts as one.
size_t Distance(std::string_view a, std::string_view b)
{
    // Three rows of the edit table are enough: before is row i - 2, which only the swap of
    // neighbours reads, previous is row i - 1, and current is being filled.
    std::vector<size_t> before(b.size() + 1);
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
    {
        previous[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i)
    {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
        {
            size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
            {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // Rotates the rows without copying; current then holds stale values, which the next round
        // overwrites from index 0 on.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

std::string_view LastPart(std::string_view name)
{
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

} // namespace

std::string NameSuggestion::Closest(std::string_view name, const std::vector<std::string>& candidates)
{
    if (name.empty())
    {
        return {};
    }
    std::string best;
    size_t bestDistance = std::numeric_limits<size_t>::max();
    for (const std::string& candidate : candidates)
    {
        if (candidate == name)
        {
            continue;
        }
        size_t distance = Distance(name, candidate);
        // "Actions" for "Loomwork.Core.Actions": only the namespace is missing.
        if (name.find('.') == std::string_view::npos && candidate.find('.') != std::string::npos)
        {
            distance = std::min(distance, Distance(name, LastPart(candidate)) + 1);
        }
        // The comparison is strict, so the first of equally near candidates wins.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = candidate;
        }
    }
    // Short names are too near to each other for a guess to help.
    size_t shorter = std::min<size_t>(name.size(), best.size());
    // "Helth" against "Health" is 1 edit with a shorter length of 5, so it passes. If no candidate
    // was scored, bestDistance is still the maximum and the result is empty.
    size_t allowed = shorter <= 2 ? 0 : shorter <= 5 ? 1 : shorter <= 12 ? 2 : 3;
    return bestDistance <= allowed ? best : std::string();
}

std::string NameSuggestion::DidYouMean(std::string_view name, const std::vector<std::string>& candidates)
{
    std::string closest = Closest(name, candidates);
    return closest.empty() ? std::string() : " (did you mean " + closest + "?)";
}

} // namespace Engine
