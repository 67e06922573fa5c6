#pragma once

#include "engine/reflection/Reflect.h"

#include <cstdint>
#include <string>
#include <string_view>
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
};

} // namespace Loomwork::Core
