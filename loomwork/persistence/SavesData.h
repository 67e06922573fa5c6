#pragma once

#include "engine/reflection/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Loomwork::Core
{

class SaveLoadManager;

// The list of saved profiles with the time of each one's last save, kept under "gamedata:profiles"
// as the map's parallel "keys" (profile numbers) and "values" ({"date": ...}) arrays.
class SavesData
{
public:
    static constexpr std::string_view KEY = "gamedata:profiles";

    struct Profile
    {
        std::string date; // ProfileDate text
        static void Reflect(Engine::TypeBuilder<Profile>& type);
    };
    using Profiles = Engine::OrderedMap<int32_t, Profile>;

    Profiles profiles;

    // Reads the stored list and records the time of every save of the manager from then on.
    explicit SavesData(SaveLoadManager& manager);

    void OnSave(int32_t profile);
    // The profile saved most recently; of equal dates the first listed; -1 when none was saved.
    int32_t GetLastSave() const;
    int32_t GetSavesCount() const { return static_cast<int32_t>(profiles.size()); }
    std::optional<Profile> GetProfileInfo(int32_t profile) const;
    void Remove(int32_t profile) { profiles.erase(profile); }

    // A stored list; bad data never spreads: a text that is not a list gives an empty one, and of
    // "keys" and "values" of different lengths only the complete pairs are kept. `problem` says what
    // was wrong, empty when nothing was.
    static Profiles ReadRecord(std::string_view text, std::string& problem);
    static std::string WriteRecord(const Profiles& profiles);

private:
    SaveLoadManager& manager;
};

} // namespace Loomwork::Core
