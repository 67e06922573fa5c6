#pragma once

#include "engine/reflection/Reflect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Loomwork::Core
{

// The bookkeeping of a profile's keys: every key ever written for it, kept under
// "gamedata:{profile:02}:key-references" as {"keys": [...]}, so deleting a profile can find them all.
// The list only grows until the profile is deleted.
class KeysData
{
public:
    struct Data
    {
        std::vector<std::string> keys;
        static void Reflect(Engine::TypeBuilder<Data>& type);
    };

    // The listed keys followed by the given ones not listed yet.
    void Update(int32_t profile, const std::vector<std::string>& keys);
    // Deletes every listed key, then the list itself.
    void Delete(int32_t profile);
    std::vector<std::string> GetCurrentKeys(int32_t profile) const;
    static std::string GetKey(int32_t profile);

    // A stored list; a text that is not one reads as empty, with the reason in `problem`.
    static std::vector<std::string> ReadRecord(std::string_view text, std::string& problem);

private:
    // The list as last read or written, so a save of a thousand records does not read the list
    // back from its text every time; it is used only while the stored text is still that text.
    struct Listed
    {
        bool valid = false;
        int32_t profile = 0;
        std::string text;
        Data data;
        std::unordered_set<std::string> keys;
    };
    Listed listed;
};

} // namespace Loomwork::Core
