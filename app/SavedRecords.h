#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class PreferenceStore;
}

namespace Quillmark
{

// The save records a preference store holds: the profile list, then for every saved profile its
// key list and each record it names, as (key, text) pairs in that order. Settings outside the
// saves (the analytics install id, the analytics switches) are not among them.
class SavedRecords
{
public:
    using Records = std::vector<std::pair<std::string, std::string>>;

    static Records Read(const Engine::PreferenceStore& store);
    // Writes every pair into the store (staged; the caller saves).
    static void Write(const Records& records, Engine::PreferenceStore& store);
};

} // namespace Quillmark
